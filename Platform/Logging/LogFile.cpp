#include "Platform/Logging/LogFile.h"

#include "Platform/Logging/PlatformLog.h"
#include "Platform/Logging/RotatingFileSink.h"

#include <QStandardPaths>

namespace Platform {

namespace Logging {

void enableFileOutput(const QString &folder, const QString &programName) {
    auto sink = std::make_shared<RotatingFileSink>(folder, programName);
    if (!sink->isOpen()) {
        platformLogger(u"Logging")
            .error("❌ %s > cannot write the log file > %{public}s: %{public}s", "enableFileOutput(folder:programName:)",
                   sink->filePath(), sink->errorString());
        return;
    }
    replaceFileSink(std::move(sink));
}

QString defaultLogFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Orthova/Logs");
}

}  // namespace Logging

}  // namespace Platform
