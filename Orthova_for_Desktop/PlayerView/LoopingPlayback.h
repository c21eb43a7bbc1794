#pragma once

#include <QString>

class QMediaPlayer;

namespace Orthova {

// Plays the file on the player at once, with its own sound where there is an audio device, and
// again from the start whenever it ends. The player's video output is set before.
void playLooping(QMediaPlayer &player, const QString &file);

}  // namespace Orthova
