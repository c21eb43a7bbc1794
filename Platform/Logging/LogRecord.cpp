#include "Platform/Logging/LogRecord.h"

#include <QtGlobal>

#include <atomic>

namespace Platform {

namespace {
std::atomic<bool> revealSetting{false};
}  // namespace

namespace Logging {

bool revealsPrivateData() {
#ifndef NDEBUG
    return true;
#else
    static const bool requestedByEnvironment = qEnvironmentVariableIntValue("ORTHOVA_DEBUG_LOG") == 1;
    return requestedByEnvironment || revealSetting.load(std::memory_order_relaxed);
#endif
}

void setRevealsPrivateData(bool reveal) { revealSetting.store(reveal, std::memory_order_relaxed); }

QString levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return QStringLiteral("debug");
    case LogLevel::Info:
        return QStringLiteral("info");
    case LogLevel::Notice:
        return QStringLiteral("notice");
    case LogLevel::Error:
        return QStringLiteral("error");
    case LogLevel::Fault:
        return QStringLiteral("fault");
    }
    return QStringLiteral("unknown");
}

}  // namespace Logging

}  // namespace Platform
