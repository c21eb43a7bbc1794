#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <optional>
#include <variant>
#include <vector>

// What ax-inspect was asked to do.
struct ToolOptions {
    QString backend = QStringLiteral("sim");  // the desktop: "sim" or "x11"
    std::optional<QString> launch;            // a program to start first, on the x11 desktop
    QString fixturePath;                      // the simulated desktop's JSON; none without applications
    std::optional<pid_t> pid;                 // the frontmost application when missing
    std::vector<int> childPath;               // child indexes from the application element
    std::optional<QString> attribute;         // print this attribute; the tree when missing
    bool parse = false;                       // print the parsed tree of the frontmost application's focused element
    std::optional<QString> app;  // the bundle identifier that picks the parser; the frontmost's when missing
    bool monitor = false;        // follow the focus, printing each published focus and text change
};

// The usage text, asked for with --help.
struct ToolHelp {
    QString text;
};

// The options, the help, or the text that explains why the arguments do not make a request.
std::variant<ToolOptions, ToolHelp, QString> parseToolOptions(const QStringList &arguments);
