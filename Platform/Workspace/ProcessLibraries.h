#pragma once

#include <QByteArrayView>

#include <sys/types.h>

namespace Platform {

// Whether the process has a shared library of that file name mapped (/proc/<pid>/maps), as a
// toolkit's program does: "libQt5Gui.so.5", which maps as the file its links name
// (libQt5Gui.so.5.15.8). False when the process is gone or not ours to read.
bool processMapsLibrary(pid_t pid, QByteArrayView fileName);

}  // namespace Platform
