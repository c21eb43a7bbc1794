#pragma once

namespace Platform {

// Before the QGuiApplication: Qt draws without OpenGL and Qt Quick (which the web windows'
// engine composites its pages with) in software, so that no OpenGL driver loads. The engine
// otherwise makes a shared OpenGL context as the application starts, which maps the driver
// (tens of MB resident) in a program that only paints with QPainter until a web window opens.
// Left alone when the user told Qt how to render. Returns whether it chose software.
bool preferSoftwareRenderingForQt();

}  // namespace Platform
