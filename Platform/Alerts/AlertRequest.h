#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

// One modal alert: its texts, its icon and its buttons in the order they show.
struct AlertRequest {
    enum class Style {
        informational,
        warning
    };

    Style style = Style::informational;
    QString messageText;
    QString informativeText;
    QStringList buttons;
    // The button whose answer Escape and the window's close control give.
    int escapeButton = 0;
};

}  // namespace Platform
