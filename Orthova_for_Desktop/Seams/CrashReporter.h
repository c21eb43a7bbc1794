#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QMap>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace Orthova {

// Diagnostic values sent with crash reports, by name.
using CrashReportContext = QMap<QString, QString>;

// What travels with every event and crash report of the process: named contexts. A context
// stays until it is set again.
class CrashReportScope {
public:
    void setContext(const QString &key, const CrashReportContext &values) { m_contexts.insert(key, values); }
    const QMap<QString, CrashReportContext> &contexts() const { return m_contexts; }

    bool operator==(const CrashReportScope &) const = default;

private:
    QMap<QString, CrashReportContext> m_contexts;
};

// Sends errors and messages to the crash-report service. Called from any thread.
class CrashReporter : public Platform::SharedService<CrashReporter> {
public:
    virtual ~CrashReporter() = default;

    // Drops every capture: nothing is reported until a reporter is installed.
    static std::shared_ptr<CrashReporter> makeStandIn();

    // Changes the process-wide scope; change runs once, with no other change or capture at
    // the same time.
    virtual void configureScope(const std::function<void(CrashReportScope &)> &change) = 0;
    // Sends error with the scope as it is now.
    virtual void captureError(const std::exception &error) = 0;
    // Sends message with the scope as it is now.
    virtual void captureMessage(const QString &message) = 0;
    // The user later reports name; nothing clears it.
    virtual void setUser(const std::optional<QString> &userID) = 0;
    // Stops reporting: later captures are dropped until the reporter is started again.
    virtual void close() = 0;
    // Waits at most timeout until captured reports have left. Never throws.
    virtual QCoro::Task<void> flush(std::chrono::duration<double> timeout) = 0;
};

// Keeps the scope and every capture in memory, for tests. Thread-safe.
class InMemoryCrashReporter final : public CrashReporter {
public:
    struct Capture {
        enum class Kind {
            error,
            message
        };
        Kind kind;
        QString text;            // the error's description or the message
        CrashReportScope scope;  // as it was at the capture
    };

    void configureScope(const std::function<void(CrashReportScope &)> &change) override;
    void captureError(const std::exception &error) override;
    void captureMessage(const QString &message) override;
    void setUser(const std::optional<QString> &userID) override;
    void close() override;
    QCoro::Task<void> flush(std::chrono::duration<double> timeout) override;

    CrashReportScope scope() const;
    std::vector<Capture> captures() const;
    std::optional<QString> user() const;
    bool isClosed() const;

private:
    void record(Capture::Kind kind, QString text);

    mutable std::mutex m_mutex;
    CrashReportScope m_scope;
    std::vector<Capture> m_captures;
    std::optional<QString> m_user;
    bool m_closed = false;
};

}  // namespace Orthova
