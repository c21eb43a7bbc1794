#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

// The notifications an application's observer registers for: its windows and its focus.
inline const QStringList &applicationNotifications() {
    static const QStringList names = {
        QStringLiteral("AXMainWindowChanged"),
        QStringLiteral("AXWindowMoved"),
        QStringLiteral("AXWindowResized"),
        QStringLiteral("AXFocusedWindowChanged"),
        QStringLiteral("AXWindowMiniaturized"),
        QStringLiteral("AXFocusedUIElementChanged"),
        QStringLiteral("AXResized"),
    };
    return names;
}

// The notifications a text element's observer registers for: its layout, value and selection.
inline const QStringList &elementNotifications() {
    static const QStringList names = {
        QStringLiteral("AXLayoutChanged"),
        QStringLiteral("AXValueChanged"),
        QStringLiteral("AXSelectedTextChanged"),
    };
    return names;
}

}  // namespace Platform
