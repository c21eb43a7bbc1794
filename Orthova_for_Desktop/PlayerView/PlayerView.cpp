#include "Orthova_for_Desktop/PlayerView/PlayerView.h"

#include "Orthova_for_Desktop/PlayerView/LoopingPlayback.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"

#include <QDir>
#include <QFileInfo>
#include <QMediaPlayer>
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
    m_player->setVideoOutput(video);
    playLooping(*m_player, file.absoluteFilePath());
}

PlayerView::~PlayerView() = default;

}  // namespace Orthova

#include "moc_PlayerView.cpp"
