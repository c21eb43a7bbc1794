#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace Orthova {

// Which entries of the program's log files one export holds.
struct LogExportScope {
    // The log files, oldest first; missing ones are passed over.
    QStringList files;
    // Only this process's entries are exported.
    qint64 pid = 0;
    // Entries of this subsystem are kept at every level, all others only as errors and faults;
    // nothing: only errors and faults.
    std::optional<QString> ownSubsystem;
    // The oldest entry time kept, in milliseconds since the Unix epoch.
    qint64 sinceMs = 0;
};

// The level's number as the export counts them: debug 1, info 2, notice 3, error 4, fault 5;
// 0 for any other name.
int logLevelNumber(QStringView levelName);
// The mark of a level number: "·", "•", "⌾", "⚠️", "💥"; "❔" for any other number.
QString logLevelMark(int level);

// The kept entries, one line each, joined by "\n" with none after the last: the mark, the UTC
// time ("2026-12-17 08:30:00.123Z"), the subsystem, "[category]" and the message as the file
// holds it (private arguments stay "<private>"). Undecodable lines and a last line still being
// written are skipped. When no file can be opened the text is "Could not retrieve Log Store";
// when one cannot be read, "Could not retrieve Log Entries". Blocks while it reads.
QString exportedLogText(const LogExportScope &scope);

}  // namespace Orthova
