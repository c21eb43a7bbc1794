#include "Orthova_for_Desktop/Seams/CrashReporter.h"

namespace Orthova {

using namespace Platform;

namespace {
class DroppingCrashReporter final : public CrashReporter {
public:
    void configureScope(const std::function<void(CrashReportScope &)> &change) override {
        const std::lock_guard lock(m_mutex);
        change(m_scope);
    }
    void captureError(const std::exception &) override {}
    void captureMessage(const QString &) override {}
    void setUser(const std::optional<QString> &) override {}
    void close() override {}
    QCoro::Task<void> flush(std::chrono::duration<double>) override { co_return; }

private:
    std::mutex m_mutex;
    CrashReportScope m_scope;
};
}  // namespace

std::shared_ptr<CrashReporter> CrashReporter::makeStandIn() { return std::make_shared<DroppingCrashReporter>(); }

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

void InMemoryCrashReporter::setUser(const std::optional<QString> &userID) {
    const std::lock_guard lock(m_mutex);
    m_user = userID;
}

void InMemoryCrashReporter::close() {
    const std::lock_guard lock(m_mutex);
    m_closed = true;
}

QCoro::Task<void> InMemoryCrashReporter::flush(std::chrono::duration<double>) { co_return; }

std::optional<QString> InMemoryCrashReporter::user() const {
    const std::lock_guard lock(m_mutex);
    return m_user;
}

bool InMemoryCrashReporter::isClosed() const {
    const std::lock_guard lock(m_mutex);
    return m_closed;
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
