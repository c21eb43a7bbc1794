#include "Platform/Accessibility/Wayland/impl/KWinScriptReceiver.h"

#include "Platform/Json/Json.h"
#include "Platform/Logging/PlatformLog.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace Platform {

namespace {
const Logger &receiverLog() { return platformLogger(u"KWinScriptReceiver"); }

// The id a report names, where it is readable, so that a refused report forgets its window.
QString reportedId(const QString &json) {
    const Result<nlohmann::json> document = parseJson(json.toUtf8());
    if (!document || !document->is_object() || !document->contains("id") || !(*document)["id"].is_string())
        return {};
    const QString id = QString::fromStdString((*document)["id"].get<std::string>());
    return isKWinWindowId(id) ? id : QString();
}
}  // namespace

void KWinScriptReceiver::trustCaller(const QString &uniqueName) {
    m_trusted = uniqueName;
    m_callerRefusalLogged = false;
    m_valueRefusalLogged = false;
}

bool KWinScriptReceiver::fromKWin() {
    if (!calledFromDBus())
        return true;
    const QString caller = message().service();
    if (!m_trusted.isEmpty() && caller == m_trusted)
        return true;
    if (!std::exchange(m_callerRefusalLogged, true))
        receiverLog().error("❌ %{public}s > refused a call from %{public}s, which is not KWin", "fromKWin()", caller);
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Only KWin may call this."));
    return false;
}

void KWinScriptReceiver::refuseValue(const QString &why) {
    if (!std::exchange(m_valueRefusalLogged, true))
        receiverLog().error("❌ %{public}s > refused KWin's report: %{public}s", "refuseValue()", why);
    if (calledFromDBus())
        sendErrorReply(QDBusError::InvalidArgs, why);
}

void KWinScriptReceiver::Window(const QString &json) {
    if (!fromKWin())
        return;
    Result<KWinWindowReport> report = decodeKWinWindowReport(json.toUtf8());
    if (!report) {
        refuseValue(report.error().description());
        Q_EMIT refusedReport(reportedId(json));
        return;
    }
    Q_EMIT reported(*report);
}

void KWinScriptReceiver::Closed(const QString &id) {
    if (!fromKWin())
        return;
    if (!isKWinWindowId(id))
        return refuseValue(QStringLiteral("a closed window's id is no window id"));
    Q_EMIT closed(id);
}

void KWinScriptReceiver::Activated(const QString &id) {
    if (!fromKWin())
        return;
    if (!id.isEmpty() && !isKWinWindowId(id))
        return refuseValue(QStringLiteral("the active window's id is no window id"));
    Q_EMIT activated(id);
}

}  // namespace Platform

#include "moc_KWinScriptReceiver.cpp"
