#pragma once

namespace Platform {

// Before the QGuiApplication: Qt draws without OpenGL, so that no OpenGL driver loads. The web
// windows' engine otherwise makes a shared OpenGL context as the application starts, which maps
// the driver (tens of MB resident) in a program that paints with QPainter alone until a web
// window opens. Left alone when the user told Qt how to render. Returns whether it chose
// software; then the engine's pages must composite in software too.
bool preferSoftwareRenderingForQt();
// Once the QGuiApplication exists, which has read it: the choice is taken back from the
// environment, so that the programs this one starts render as they would anyway.
void keepSoftwareRenderingToThisProcess();

}  // namespace Platform
