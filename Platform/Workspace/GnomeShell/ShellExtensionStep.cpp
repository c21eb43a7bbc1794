#include "Platform/Workspace/GnomeShell/ShellExtensionStep.h"

#include "Platform/Files/FileReplacement.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/Workspace/GnomeShell/impl/ShellSettings.h"

#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Platform {

using namespace ShellExtension;

namespace {
const Logger &stepLog() { return platformLogger(u"ShellExtensionStep"); }

const QString shellBusName = QStringLiteral("org.gnome.Shell");
const QString shellObjectPath = QStringLiteral("/org/gnome/Shell");
const QString extensionsInterface = QStringLiteral("org.gnome.Shell.Extensions");
const QString uuidText = QLatin1String(uuid);

// The shell's numbers for an extension's state (js/misc/extensionUtils.js).
ShellKnows shellKnows(const QVariantMap &info) {
    if (info.isEmpty())
        return ShellKnows::nothing;
    switch (int(info.value(QStringLiteral("state")).toDouble())) {
    case 1:  // enabled
    case 8:  // enabling
        return ShellKnows::enabled;
    case 2:  // disabled
    case 6:  // initialized, never enabled
    case 7:  // disabling
        return ShellKnows::disabled;
    case 3:  // error
    case 4:  // out of date
        return ShellKnows::failed;
    }
    return ShellKnows::nothing;
}

QString outcomeName(SetupOutcome outcome) {
    switch (outcome) {
    case SetupOutcome::works:
        return QStringLiteral("works");
    case SetupOutcome::unsupported:
        return QStringLiteral("this GNOME Shell is one it does not know");
    case SetupOutcome::afterNextLogin:
        return QStringLiteral("installed and enabled, it works from the next login");
    case SetupOutcome::enabling:
        return QStringLiteral("the shell turns it on");
    case SetupOutcome::turnedOff:
        return QStringLiteral("turned off by the user, left so");
    case SetupOutcome::failed:
        return QStringLiteral("enabled in the shell, yet it does not answer");
    }
    return {};
}

WindowServiceSetup::Stage stageOf(SetupOutcome outcome) {
    switch (outcome) {
    case SetupOutcome::afterNextLogin:
        return WindowServiceSetup::Stage::afterNextLogin;
    case SetupOutcome::turnedOff:
        return WindowServiceSetup::Stage::turnedOff;
    default:
        return WindowServiceSetup::Stage::none;
    }
}
}  // namespace

ShellExtensionStep::ShellExtensionStep(std::function<bool()> serviceAnswers, Places places, QDBusConnection bus)
    : m_serviceAnswers(std::move(serviceAnswers)), m_places(std::move(places)), m_bus(std::move(bus)) {
    m_bus.connect(shellBusName, shellObjectPath, extensionsInterface, QStringLiteral("ExtensionStateChanged"), this,
                  SLOT(onExtensionStateChanged(QString, QVariantMap)));
}

QDBusMessage ShellExtensionStep::callShell(const QString &method, const QVariantList &arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(shellBusName, shellObjectPath, extensionsInterface, method);
    message.setArguments(arguments);
    return m_bus.call(message, QDBus::Block, 5000);
}

bool ShellExtensionStep::filesMatch(Variant variant, bool &present) const {
    const QString into = folder(m_places.dataHome);
    present = QFileInfo::exists(into + QStringLiteral("/metadata.json"));
    for (const File &file : files(variant, m_places.program)) {
        QFile written(into + u'/' + file.name);
        if (!written.open(QIODevice::ReadOnly) || written.readAll() != file.contents)
            return false;
    }
    return true;
}

SetupFacts ShellExtensionStep::facts() {
    SetupFacts facts;
    facts.serviceAnswers = m_serviceAnswers();
    const QDBusMessage version = m_bus.call(
        QDBusMessage::createMethodCall(shellBusName, shellObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                       QStringLiteral("Get"))
            << extensionsInterface << QStringLiteral("ShellVersion"),
        QDBus::Block, 5000);
    if (version.type() == QDBusMessage::ReplyMessage && !version.arguments().isEmpty())
        facts.variant = variantFor(version.arguments().front().value<QDBusVariant>().variant().toString());
    if (facts.variant)
        facts.filesCurrent = filesMatch(*facts.variant, facts.filesPresent);
    const QDBusMessage info = callShell(QStringLiteral("GetExtensionInfo"), {uuidText});
    if (info.type() == QDBusMessage::ReplyMessage && !info.arguments().isEmpty()) {
        const QVariantMap map = qdbus_cast<QVariantMap>(info.arguments().front());
        facts.shell = shellKnows(map);
        const QString loadedFrom = QFileInfo(map.value(QStringLiteral("path")).toString()).canonicalFilePath();
        facts.shellLoadedUsersCopy =
            !loadedFrom.isEmpty() && loadedFrom == QFileInfo(folder(m_places.dataHome)).canonicalFilePath();
    }
    if (const std::optional<ShellSettings> settings = readShellSettings()) {
        facts.listedEnabled = settings->enabled.contains(uuidText);
        facts.listedDisabled = settings->disabled.contains(uuidText);
        facts.userExtensionsOff = settings->userExtensionsOff;
    }
    facts.installedBefore = QFileInfo::exists(m_places.installMark);
    return facts;
}

SetupOutcome ShellExtensionStep::carryOut(const SetupPlan &plan, const SetupFacts &facts) {
    SetupOutcome outcome = plan.outcome;
    if (plan.writeFiles) {
        const Result<void> installed = install(m_places.dataHome, *facts.variant, m_places.program);
        if (!installed) {
            stepLog().error("❌ %{public}s > the GNOME Shell extension was not installed: %{public}s",
                            "ShellExtensionStep::carryOut()", installed.error().description());
            stage.set(Stage::none);
            return SetupOutcome::failed;
        }
        installedNow = !facts.filesPresent;
        QDir().mkpath(QFileInfo(m_places.installMark).path());
        if (Result<void> marked = replaceFile(m_places.installMark, QByteArray()); !marked)
            stepLog().error("❌ %{public}s > %{public}s", "ShellExtensionStep::carryOut()",
                            marked.error().description());
    }
    if (plan.turnUserExtensionsOn && !turnUserExtensionsOn())
        stepLog().error("❌ %{public}s > GNOME Shell's settings could not be changed", "ShellExtensionStep::carryOut()");
    if (plan.listAsEnabled && !listAsEnabled(uuidText)) {
        stepLog().error("❌ %{public}s > GNOME Shell's settings could not list the extension as enabled",
                        "ShellExtensionStep::carryOut()");
        outcome = SetupOutcome::failed;
    }
    if (plan.enableThroughShell) {
        const QDBusMessage enabled = callShell(QStringLiteral("EnableExtension"), {uuidText});
        if (enabled.type() != QDBusMessage::ReplyMessage || enabled.arguments().value(0).toBool() != true) {
            stepLog().error("❌ %{public}s > GNOME Shell did not enable the extension: %{public}s",
                            "ShellExtensionStep::carryOut()", enabled.errorMessage());
            outcome = SetupOutcome::failed;
        }
    }
    stepLog().notice("🧩 %{public}s > GNOME Shell extension: %{public}s", "ShellExtensionStep::carryOut()",
                     outcomeName(outcome));
    stage.set(stageOf(outcome));
    return outcome;
}

SetupOutcome ShellExtensionStep::start() {
    const SetupFacts now = facts();
    return carryOut(planAtStart(now), now);
}

void ShellExtensionStep::turnOn() {
    const SetupFacts now = facts();
    carryOut(planTurningOn(now), now);
}

void ShellExtensionStep::logOut() {
    // Mode 0: the session asks the user to confirm, and applications may hold it for unsaved work.
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.SessionManager"), QStringLiteral("/org/gnome/SessionManager"),
        QStringLiteral("org.gnome.SessionManager"), QStringLiteral("Logout"));
    message << 0u;
    const QDBusMessage reply = m_bus.call(message, QDBus::Block, 5000);
    if (reply.type() == QDBusMessage::ErrorMessage)
        stepLog().error("❌ %{public}s > the session did not log out: %{public}s", "ShellExtensionStep::logOut()",
                        reply.errorMessage());
}

void ShellExtensionStep::onExtensionStateChanged(const QString &changed, const QVariantMap &) {
    if (changed != uuidText)
        return;
    // The user's own change, in the Extensions application: told, never undone.
    const Stage now = stageOf(planAtStart(facts()).outcome);
    if (now == Stage::turnedOff && stage.value() != now)
        stepLog().notice("🧩 %{public}s > GNOME Shell extension: %{public}s",
                         "ShellExtensionStep::onExtensionStateChanged()", outcomeName(SetupOutcome::turnedOff));
    stage.set(now);
}

}  // namespace Platform
