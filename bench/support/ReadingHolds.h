#pragma once

// The shipped program (ShippedProgram.h) while the user reads: a sentence selected and held, or a
// sentence just pasted and left there, and what the program's log file says over a stretch of
// time. Start the program with ORTHOVA_LOG_STALLS set for its main-loop stalls to be logged.
#include "Platform/Json/Json.h"
#include "Platform/KeyEvents/KeyEventPoster.h"
#include "Platform/Logging/LogFile.h"
#include "bench/support/ShippedProgram.h"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

// The lines of the program's log (the current file and the rotated ones) written in a stretch.
struct ProgramLogStretch {
    qsizetype lines = 0;
    qsizetype debugLines = 0;
    // The longest main-loop stall logged; nothing when none was.
    std::optional<qint64> longestStallMs;
};

inline QString readingHoldsLogTime(const QDateTime &moment) { return moment.toUTC().toString(Qt::ISODateWithMs); }

// Lines stamped from "from" up to "to" (the log's own ISO times, which sort as text).
inline ProgramLogStretch programLogBetween(const QDateTime &from, const QDateTime &to) {
    const std::string start = readingHoldsLogTime(from).toStdString(), end = readingHoldsLogTime(to).toStdString();
    static const QRegularExpression stall(QStringLiteral("^main loop stalled for (\\d+) ms$"));
    ProgramLogStretch stretch;
    const QDir folder(Platform::Logging::defaultLogFolder());
    for (const QString &name : folder.entryList({QStringLiteral("orthova*.log")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        while (!file.atEnd()) {
            Platform::Result<nlohmann::json> line = Platform::parseJson(file.readLine());
            if (!line || !line->is_object())
                continue;
            const std::string time = line->value("time", std::string());
            if (time < start || time > end)
                continue;
            ++stretch.lines;
            stretch.debugLines += line->value("level", std::string()) == "debug" ? 1 : 0;
            if (line->value("category", std::string()) != "MainLoopStalls")
                continue;
            const QRegularExpressionMatch match =
                stall.match(QString::fromStdString(line->value("message", std::string())));
            if (match.hasMatch())
                stretch.longestStallMs = std::max(stretch.longestStallMs.value_or(0), match.captured(1).toLongLong());
        }
    }
    return stretch;
}

inline void readingHoldsPress(Platform::KeyEventPoster &poster, uint16_t keyCode, uint64_t flags) {
    std::optional<Platform::KeyEvent> down = poster.createKeyboardEvent(keyCode, Platform::KeyEventType::keyDown, true);
    const std::optional<Platform::KeyEvent> up =
        poster.createKeyboardEvent(keyCode, Platform::KeyEventType::keyUp, true);
    if (!down || !up)
        return;
    down->flags = flags;
    poster.post(*down);
    poster.post(*up);
}

// Sentences in the host's editor, checked, with the second one selected as a reader would; what
// went wrong, or nothing.
inline std::optional<std::string> holdSelection(ShippedProgram &run) {
    const QString first = QStringLiteral("The first sentence stays as it is. ");
    const QString second = QStringLiteral("The user selects this sentence and reads it.");
    const qsizetype checks = run.checkRequests();
    run.host({{"command", "set-text"}, {"text", (first + second).toStdString()}});
    if (!ShippedProgram::waitUntil([&] { return run.checkRequests() > checks; }, 20000))
        return "the sentences were not checked";
    const nlohmann::json selected =
        run.host({{"command", "select"}, {"start", first.size()}, {"end", first.size() + second.size()}});
    if (!selected.value("ok", false))
        return "the host did not select the sentence";
    return std::nullopt;
}

// A sentence copied in the host's line field with its own shortcut (so the host owns the
// clipboard, as a real source does) and pasted at the end of the checked editor; what went
// wrong, or nothing.
inline std::optional<std::string> pasteAndHold(ShippedProgram &run, Platform::KeyEventPoster &poster) {
    const QString copied = QStringLiteral("A sentence copied from somewhere else.");
    if (!run.host({{"command", "set-text"}, {"field", "Field"}, {"text", copied.toStdString()}}).value("ok", false))
        return "the host has no line field to copy from";
    run.host({{"command", "focus"}, {"field", "Field"}});
    run.host({{"command", "select"}, {"field", "Field"}, {"start", 0}, {"end", copied.size()}});
    readingHoldsPress(poster, Platform::KeyCode::c, Platform::KeyEventFlag::command);
    if (!ShippedProgram::waitUntil([&] { return QGuiApplication::clipboard()->text() == copied; }, 10000))
        return "the copy did not reach the clipboard";

    const QString text = QStringLiteral("The user pastes a sentence after this one. ");
    const qsizetype checks = run.checkRequests();
    run.host({{"command", "focus"}});
    run.host({{"command", "set-text"}, {"text", text.toStdString()}});
    run.host({{"command", "select"}, {"start", text.size()}, {"end", text.size()}});
    if (!ShippedProgram::waitUntil([&] { return run.checkRequests() > checks; }, 20000))
        return "the editor was not checked";
    readingHoldsPress(poster, Platform::KeyCode::v, Platform::KeyEventFlag::command);
    if (!ShippedProgram::waitUntil([&] { return run.hostText() == text + copied; }, 10000))
        return "the paste did not reach the editor";
    return std::nullopt;
}
