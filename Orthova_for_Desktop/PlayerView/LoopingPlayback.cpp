#include "Orthova_for_Desktop/PlayerView/LoopingPlayback.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace Orthova {

void playLooping(QMediaPlayer &player, const QString &file) {
    // Without an audio device an output would stall the pipeline: the video plays silent.
    if (!QMediaDevices::defaultAudioOutput().isNull())
        player.setAudioOutput(new QAudioOutput(&player));
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &player, [&player](QMediaPlayer::MediaStatus status) {
        switch (status) {
        // Qt's GStreamer back end can drop a play() made while the clip still loads: the state says
        // playing and the clip stands still. Starting once it has loaded always takes.
        case QMediaPlayer::LoadedMedia:
            player.play();
            break;
        case QMediaPlayer::EndOfMedia:
            player.setPosition(0);
            player.play();
            break;
        default:
            break;
        }
    });
    player.setSource(QUrl::fromLocalFile(file));
}

}  // namespace Orthova
