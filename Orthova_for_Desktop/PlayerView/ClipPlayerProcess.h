#pragma once

#include <QString>

namespace Orthova {

// The process a ChildPlayerView starts (`--clip-player <file>`): plays the clip, looping, with
// its own sound, and hands each frame to the program through the shared frame, one at a time as
// the program takes them, until the program's channel closes. 1 when the channel or the shared
// frame is missing or not the parent's, or the file is none.
int runClipPlayerProcess(const QString &clipFile);

}  // namespace Orthova
