#include "Orthova_for_Desktop/PlayerView/PlayerView.h"

#include "Orthova_for_Desktop/Utilities/Bundle.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace Orthova {

PlayerView::PlayerView(const QString &fileName, const QString &fileExtension, QWidget *parent) : QWidget(parent) {
    const QFileInfo file(
        QDir(Bundle::main().bundlePath()).filePath(QStringLiteral("Resources/%1.%2").arg(fileName, fileExtension)));
    if (!file.isFile())
        return;
    auto *video = new QVideoWidget(this);
    video->setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(video);
    m_player = new QMediaPlayer(this);
    // Without an audio device an output would stall the pipeline: the video plays silent.
    if (!QMediaDevices::defaultAudioOutput().isNull())
        m_player->setAudioOutput(new QAudioOutput(m_player));
    m_player->setVideoOutput(video);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        switch (status) {
        // Qt's GStreamer back end can drop a play() made while the clip still loads: the state says
        // playing and the clip stands still. Starting once it has loaded always takes.
        case QMediaPlayer::LoadedMedia:
            m_player->play();
            break;
        case QMediaPlayer::EndOfMedia:
            m_player->setPosition(0);
            m_player->play();
            break;
        default:
            break;
        }
    });
    m_player->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
}

PlayerView::~PlayerView() = default;

}  // namespace Orthova

#include "moc_PlayerView.cpp"
