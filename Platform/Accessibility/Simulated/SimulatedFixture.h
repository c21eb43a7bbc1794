#pragma once

#include <QString>

#include <exception>
#include <string>

namespace Platform {

class SimulatedDesktop;

// A fixture that cannot be loaded; the message names the file and the place in it.
class SimulatedFixtureError : public std::exception {
public:
    explicit SimulatedFixtureError(QString message) : m_message(std::move(message)), m_what(m_message.toStdString()) {}
    const QString &description() const { return m_message; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

// Adds the applications of a JSON fixture to the desktop. The format:
//   { "cellSize": [w, h], "trusted": bool, "frontmost": pid,
//     "applications": [ { "pid", "bundleIdentifier", "name", "finishedLaunching", "hidden",
//                         "focused": element id, "windows": [ window ] } ],
//     "script": [ step ] }
//   window  = element with "number" (its window number), role AXWindow
//   element = { "role", "id", "frame": [x, y, w, h], "text", "selection": [location, length],
//               "markerSelection": [start, end], "scrollOffset", "actions": [names],
//               "attributes": { name: value }, "children": [ element ] }
//   value   = string | bool | integer | number | null | [ value ] | { "url": text } |
//             { "point": [x, y] } | { "size": [w, h] } | { "rect": [x, y, w, h] } |
//             { "range": [location, length] } | { "element": id } | { "attributedString": text } |
//             { "data": base64 }
//   step    = { "after": milliseconds after the step before, and one of "activate": pid,
//               "focus": element id, "type": { "element": id, "text": its new text } };
//             SimulatedDesktop::replayScript plays them
// Unknown keys are errors. Throws SimulatedFixtureError.
void loadSimulatedFixture(const QString &path, SimulatedDesktop &desktop);

}  // namespace Platform
