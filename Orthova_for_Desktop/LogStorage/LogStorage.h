#pragma once

#include "Platform/Errors/Result.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>
#include <string>

class QIODevice;

namespace Orthova {

// Why an export could not be written to the file the user chose.
class LogWriteError : public std::exception {
public:
    LogWriteError(QString path, QString reason);

    const QString &path() const { return m_path; }
    // "Could not write "<path>": <reason>"
    QString description() const;
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_path;
    QString m_reason;
    std::string m_what;
};

// Exports this process's log of the last day to a file the user picks: getLogs() first, then
// showSaveSheet() with its text. Made for one export.
class LogStorage {
public:
    // What the save dialog offers.
    struct SaveSheetOptions {
        QString title;
        QString proposedName;
        QStringList nameFilters;
        bool showsExtension = true;
        bool canCreateFolders = true;
    };
    // Asks where to save: the chosen path, or nothing when the user cancels. Main thread.
    using SaveSheet = std::function<std::optional<QString>(const SaveSheetOptions &)>;
    // Writes the bytes into the file opened for the export; a failure leaves what the path held.
    using ContentWriter = std::function<Platform::Result<void>(QIODevice &file, const QByteArray &bytes)>;

    // The log files "<folder>/<programName>.log" and its rotated ones, the dialog and the writer.
    explicit LogStorage(QString folder = defaultFolder(), QString programName = QStringLiteral("orthova"),
                        SaveSheet saveSheet = runSaveDialog, ContentWriter writer = writeAll);

    // The export's text, read and formatted on a pool thread; the caller resumes on its own
    // thread. Never fails: a failure's text is the export (see exportedLogText).
    QCoro::Task<QString> getLogs() const;
    // Main thread: asks for a file and writes content into it in UTF-8, replacing the file only
    // once the whole text is written. Nothing when the user cancels; a failure is reported, and
    // the user sees no message.
    void showSaveSheet(const QString &content) const;

    // Title "Export logs…", name "Orthova Logs.log", only "*.log" files.
    static SaveSheetOptions saveSheetOptions();
    // The folder the program logs to.
    static QString defaultFolder();
    // The platform's file dialog, modal.
    static std::optional<QString> runSaveDialog(const SaveSheetOptions &options);
    // Writes every byte; a short write fails with the device's reason.
    static Platform::Result<void> writeAll(QIODevice &file, const QByteArray &bytes);

private:
    Platform::Result<void> save(const QString &path, const QByteArray &bytes) const;

    QString m_folder;
    QString m_programName;
    SaveSheet m_saveSheet;
    ContentWriter m_writer;
};

}  // namespace Orthova
