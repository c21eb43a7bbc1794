#include "Orthova_for_Desktop/Services/CrashReporter.h"

namespace Orthova {

using namespace Platform;

std::shared_ptr<CrashReporter> CrashReporter::makeStandIn() { return std::make_shared<InMemoryCrashReporter>(); }

void InMemoryCrashReporter::configureScope(const std::function<void(CrashReportScope &)> &change) {
    const std::lock_guard lock(m_mutex);
    change(m_scope);
}

void InMemoryCrashReporter::captureError(const std::exception &error) {
    record(Capture::Kind::error, QString::fromUtf8(error.what()));
}

void InMemoryCrashReporter::captureMessage(const QString &message) { record(Capture::Kind::message, message); }

void InMemoryCrashReporter::record(Capture::Kind kind, QString text) {
    const std::lock_guard lock(m_mutex);
    m_captures.push_back({kind, std::move(text), m_scope});
}

CrashReportScope InMemoryCrashReporter::scope() const {
    const std::lock_guard lock(m_mutex);
    return m_scope;
}

std::vector<InMemoryCrashReporter::Capture> InMemoryCrashReporter::captures() const {
    const std::lock_guard lock(m_mutex);
    return m_captures;
}

}  // namespace Orthova
