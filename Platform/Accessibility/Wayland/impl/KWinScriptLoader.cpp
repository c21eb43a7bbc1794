#include "Platform/Accessibility/Wayland/impl/KWinScriptLoader.h"

#include "Platform/Logging/PlatformLog.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace Platform {

namespace {
const Logger &loaderLog() { return platformLogger(u"KWinScriptLoader"); }

const QString scriptingPath = QStringLiteral("/Scripting");
const QString scriptingInterface = QStringLiteral("org.kde.kwin.Scripting");
// KWin answers at once; a KWin that does not is as good as none.
constexpr int answerTimeoutMs = 2000;

QDBusMessage scriptingCall(const QString &method) {
    return QDBusMessage::createMethodCall(QString::fromLatin1(KWinScriptLoader::kwinService), scriptingPath,
                                          scriptingInterface, method);
}

QDBusMessage unloadCall(const QString &pluginName) {
    QDBusMessage call = scriptingCall(QStringLiteral("unloadScript"));
    call << pluginName;
    return call;
}

bool writeScript(const QString &path, const QByteArray &script) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(script) == script.size() && file.commit();
}
}  // namespace

KWinScriptLoader::KWinScriptLoader(QDBusConnection bus, QString scriptPath, QString pluginName, QByteArray script,
                                   QObject *parent)
    : QObject(parent),
      m_bus(std::move(bus)),
      m_scriptPath(std::move(scriptPath)),
      m_pluginName(std::move(pluginName)),
      m_script(std::move(script)) {
    m_watcher = new QDBusServiceWatcher(QString::fromLatin1(kwinService), m_bus,
                                        QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &owner) { ownerChanged(owner); });
    if (m_bus.interface())
        m_owner = m_bus.interface()->serviceOwner(QString::fromLatin1(kwinService)).value();
    // The program's objects outlive the event loop (some to the process's end): quitting, a
    // signal and the session's end all leave the loop, so KWin is told there.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &KWinScriptLoader::unload);
}

KWinScriptLoader::~KWinScriptLoader() { unload(); }

void KWinScriptLoader::unload() {
    // A load still under way may have reached KWin, which tells only later.
    const bool mayBeLoaded = m_loaded || m_wanted;
    m_wanted = false;
    m_loaded = false;
    if (!mayBeLoaded || m_owner.isEmpty())
        return;
    const QDBusMessage answer = m_bus.call(unloadCall(m_pluginName), QDBus::Block, answerTimeoutMs);
    if (answer.type() == QDBusMessage::ErrorMessage)
        loaderLog().error("❌ %{public}s > KWin kept our script: %{public}s", "unload()", answer.errorMessage());
    else
        loaderLog().info("%{public}s > our script left KWin", "unload()");
}

void KWinScriptLoader::ownerChanged(const QString &owner) {
    if (owner == m_owner)
        return;
    m_owner = owner;
    m_loaded = false;
    loaderLog().info("%{public}s > KWin's name is %{public}s", "ownerChanged()",
                     owner.isEmpty() ? QStringLiteral("gone") : QStringLiteral("owned by ") + owner);
    Q_EMIT kwinChanged(owner);
    if (!owner.isEmpty() && m_wanted && !m_refused)
        load();
}

void KWinScriptLoader::fail(const QString &why) {
    m_refused = true;
    loaderLog().error("❌ %{public}s > KWin's windows cannot be followed: %{public}s", "fail()", why);
    Q_EMIT failed(why);
}

void KWinScriptLoader::load() {
    m_wanted = true;
    if (m_owner.isEmpty())
        return fail(QStringLiteral("no KWin on the session bus"));
    if (!writeScript(m_scriptPath, m_script))
        return fail(QStringLiteral("cannot write ") + m_scriptPath);
    // A copy left by a program that ended without unloading it would make KWin refuse the name.
    auto *unloading = new QDBusPendingCallWatcher(m_bus.asyncCall(unloadCall(m_pluginName), answerTimeoutMs), this);
    connect(unloading, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *unloaded) {
        unloaded->deleteLater();
        // Unloaded meanwhile (the program quits): an answer that comes later loads nothing.
        if (!m_wanted)
            return;
        QDBusMessage call = scriptingCall(QStringLiteral("loadScript"));
        call << m_scriptPath << m_pluginName;
        auto *loading = new QDBusPendingCallWatcher(m_bus.asyncCall(call, answerTimeoutMs), this);
        connect(loading, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *answer) {
            answer->deleteLater();
            if (!m_wanted)
                return;
            const QDBusPendingReply<int> reply = *answer;
            if (reply.isError())
                return fail(QStringLiteral("loadScript: ") + reply.error().message());
            if (reply.value() < 0)
                return fail(QStringLiteral("KWin refused the script"));
            start();
        });
    });
}

void KWinScriptLoader::start() {
    auto *starting =
        new QDBusPendingCallWatcher(m_bus.asyncCall(scriptingCall(QStringLiteral("start")), answerTimeoutMs), this);
    connect(starting, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *answer) {
        answer->deleteLater();
        if (answer->isError())
            return fail(QStringLiteral("start: ") + answer->error().message());
        m_loaded = true;
        loaderLog().info("%{public}s > our script runs in KWin", "start()");
        Q_EMIT loaded();
    });
}

}  // namespace Platform

#include "moc_KWinScriptLoader.cpp"
