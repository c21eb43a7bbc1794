#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <variant>

namespace Orthova {

// The clipboard as one poll found it.
struct PasteboardSnapshot {
    // Where the copied content came from. It only feeds log lines.
    struct Source {
        // A web page whose address has this host (as written).
        struct Browser {
            QString host;
            friend bool operator==(const Browser &, const Browser &) = default;
        };
        // An application whose window title says more than its name (terminals, say).
        struct TitleInspected {
            QString bundleID;
            std::optional<QString> title;
            friend bool operator==(const TitleInspected &, const TitleInspected &) = default;
        };
        // The frontmost application; both unset when none was in front.
        struct App {
            std::optional<QString> bundleID;
            std::optional<QString> name;
            friend bool operator==(const App &, const App &) = default;
        };

        std::variant<Browser, TitleInspected, App> kind = App{};

        // "web origin <host>", "title <bundle id> «<title or nil>»", "app <bundle id or nil> (<name or ?>)".
        QString description() const;
        friend bool operator==(const Source &, const Source &) = default;
    };

    qint64 changeCount = 0;
    // The change count belongs to a write this program made itself.
    bool isOwnWrite = false;
    // The plain text with every line break as LF; empty when there is none.
    QString text;
    Source source;

    friend bool operator==(const PasteboardSnapshot &, const PasteboardSnapshot &) = default;
};

}  // namespace Orthova
