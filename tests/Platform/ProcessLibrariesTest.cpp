// Which shared libraries a process maps, read from /proc: how a Qt 5 program is told.
#include "Platform/Workspace/ProcessLibraries.h"

#include <unistd.h>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

TEST(ProcessLibraries, AMappedLibraryIsFoundByItsWholeFileName) {
    EXPECT_TRUE(processMapsLibrary(::getpid(), "libQt6Core.so.6"));
    EXPECT_FALSE(processMapsLibrary(::getpid(), "libQt5Gui.so.5"));
    EXPECT_FALSE(processMapsLibrary(::getpid(), "Qt6Core.so.6")) << "only a whole file name";
    EXPECT_FALSE(processMapsLibrary(0, "libQt6Core.so.6"));
    EXPECT_FALSE(processMapsLibrary(-1, "libQt6Core.so.6"));
}

}  // namespace
