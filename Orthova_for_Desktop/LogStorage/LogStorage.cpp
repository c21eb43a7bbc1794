#include "Orthova_for_Desktop/LogStorage/LogStorage.h"

#include "Orthova_for_Desktop/LogStorage/LogExport.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Logging/LogFile.h"
#include "Platform/Tasks/Background.h"
#include "Platform/Tasks/TaskClock.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QSaveFile>

#include <chrono>

namespace Orthova {

using namespace Platform;

namespace {
constexpr std::chrono::milliseconds exportedPeriod = std::chrono::hours(24);
// The rotated files the log keeps beside the current one.
constexpr int rotatedLogFiles = 3;
}  // namespace

LogWriteError::LogWriteError(QString path, QString reason)
    : m_path(std::move(path)), m_reason(std::move(reason)), m_what(description().toStdString()) {}

QString LogWriteError::description() const {
    return QStringLiteral("Could not write \"%1\": %2").arg(m_path, m_reason);
}

LogStorage::LogStorage(QString folder, QString programName, SaveSheet saveSheet, ContentWriter writer)
    : m_folder(std::move(folder)),
      m_programName(std::move(programName)),
      m_saveSheet(std::move(saveSheet)),
      m_writer(std::move(writer)) {}

QCoro::Task<QString> LogStorage::getLogs() const {
    LogExportScope scope;
    for (int index = rotatedLogFiles; index >= 1; --index)
        scope.files << QStringLiteral("%1/%2.%3.log").arg(m_folder, m_programName).arg(index);
    scope.files << QStringLiteral("%1/%2.log").arg(m_folder, m_programName);
    scope.pid = QCoreApplication::applicationPid();
    scope.ownSubsystem = appBundleIdentifier();
    scope.sinceMs = TaskClock::shared()->wallNowMilliseconds() - exportedPeriod.count();
    auto read = [scope = std::move(scope)] { return exportedLogText(scope); };
    co_return co_await runInBackground(std::move(read));
}

void LogStorage::showSaveSheet(const QString &content) const {
    const std::optional<QString> path = m_saveSheet(saveSheetOptions());
    if (!path)
        return;
    if (const Result<void> saved = save(*path, content.toUtf8()); !saved)
        Tracker::shared()->reportAndLogError(LogWriteError(*path, saved.error().description()),
                                             QStringLiteral("Write to file failed"), std::nullopt, std::nullopt,
                                             Tracker::CallerLocation(QStringLiteral("showSaveSheet(content:)")));
}

Result<void> LogStorage::save(const QString &path, const QByteArray &bytes) const {
    // The old file stays until the new one is complete. Unbuffered: a write that fails (a full
    // disk) fails the commit too, instead of replacing the file with an empty one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failure(file.errorString());
    if (const Result<void> written = m_writer(file, bytes); !written) {
        file.cancelWriting();
        return written;
    }
    if (!file.commit())
        return Failure(file.errorString());
    return {};
}

LogStorage::SaveSheetOptions LogStorage::saveSheetOptions() {
    return {.title = LocalizedText::SettingsTabGeneralButtonTitleExportLogs(),
            .proposedName = QStringLiteral("Orthova Logs.log"),
            .nameFilters = {QStringLiteral("Log files (*.log)")},
            .showsExtension = true,
            .canCreateFolders = true};
}

QString LogStorage::defaultFolder() { return Logging::defaultLogFolder(); }

std::optional<QString> LogStorage::runSaveDialog(const SaveSheetOptions &options) {
    QFileDialog dialog(nullptr, options.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(options.nameFilters);
    dialog.selectFile(options.proposedName);
    // A name typed without the extension gets it.
    if (options.showsExtension)
        dialog.setDefaultSuffix(QStringLiteral("log"));
    dialog.setOption(QFileDialog::ReadOnly, !options.canCreateFolders);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

Result<void> LogStorage::writeAll(QIODevice &file, const QByteArray &bytes) {
    if (file.write(bytes) != bytes.size())
        return Failure(file.errorString());
    return {};
}

}  // namespace Orthova
