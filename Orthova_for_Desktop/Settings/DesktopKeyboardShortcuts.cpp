#include "Orthova_for_Desktop/Settings/DesktopKeyboardShortcuts.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/GlobalShortcuts/GlobalShortcutGrabs.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QKeySequence>

#include <algorithm>
#include <utility>

namespace Orthova {

using namespace Platform;

namespace {
const Logger &keyboardShortcutsLog() { return appLogger(u"KeyboardShortcuts"); }

QString portableText(QKeyCombination combination) {
    return QKeySequence(combination).toString(QKeySequence::PortableText);
}

// The stored text's first chord; nothing for "" or text that names no key.
std::optional<QKeyCombination> parsedCombination(const QString &text) {
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    if (sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown)
        return std::nullopt;
    return sequence[0];
}
}  // namespace

QString DesktopKeyboardShortcuts::storageKey(const ShortcutName &name) {
    return QStringLiteral("GlobalShortcut_") + name.name;
}

DesktopKeyboardShortcuts::DesktopKeyboardShortcuts(UserDefaults &defaults, std::shared_ptr<GlobalShortcutGrabs> grabs)
    : m_defaults(defaults), m_grabs(std::move(grabs)) {
    connect(m_grabs.get(), &GlobalShortcutGrabs::keyReleased, this, &DesktopKeyboardShortcuts::released);
}

DesktopKeyboardShortcuts::~DesktopKeyboardShortcuts() {
    for (const Registration &registration : std::as_const(m_registrations)) {
        if (registration.grabbed)
            m_grabs->release(*registration.grabbed);
    }
}

void DesktopKeyboardShortcuts::storeDefaultOnce(const ShortcutName &name) const {
    if (!name.defaultShortcut || m_defaults.contains(storageKey(name)))
        return;
    m_defaults.setObject(storageKey(name), portableText(*name.defaultShortcut));
}

std::optional<QKeyCombination> DesktopKeyboardShortcuts::shortcut(const ShortcutName &name) const {
    storeDefaultOnce(name);
    const std::optional<QString> stored = m_defaults.stringForKey(storageKey(name));
    return stored ? parsedCombination(*stored) : std::nullopt;
}

std::optional<QString> DesktopKeyboardShortcuts::shortcutDescription(const ShortcutName &name) const {
    const std::optional<QKeyCombination> combination = shortcut(name);
    if (!combination)
        return std::nullopt;
    return QKeySequence(*combination).toString(QKeySequence::NativeText);
}

void DesktopKeyboardShortcuts::setShortcut(const ShortcutName &name, std::optional<QKeyCombination> combination) {
    m_defaults.setObject(storageKey(name), combination ? portableText(*combination) : QString());
    if (m_registrations.contains(name.name))
        grabAgain(name.name, combination);
    Q_EMIT shortcutChanged(name.name);
}

bool DesktopKeyboardShortcuts::holds(QKeyCombination combination) const {
    return std::any_of(m_registrations.cbegin(), m_registrations.cend(),
                       [&](const Registration &registration) { return registration.grabbed == combination; });
}

void DesktopKeyboardShortcuts::onKeyUp(const ShortcutName &name, std::function<void()> handler) {
    const bool known = m_registrations.contains(name.name);
    m_registrations[name.name].handlers.push_back(std::move(handler));
    if (!known)
        grabAgain(name.name, shortcut(name));
}

void DesktopKeyboardShortcuts::grabAgain(const QString &name, std::optional<QKeyCombination> combination) {
    Registration &registration = m_registrations[name];
    if (registration.grabbed == combination)
        return;
    if (const std::optional<QKeyCombination> previous = std::exchange(registration.grabbed, std::nullopt)) {
        // Two names may share a combination: it stays grabbed while one holds it.
        const bool shared = std::any_of(m_registrations.cbegin(), m_registrations.cend(),
                                        [&](const Registration &other) { return other.grabbed == previous; });
        if (!shared)
            m_grabs->release(*previous);
    }
    if (!combination)
        return;
    if (!m_grabs->grab(*combination)) {
        keyboardShortcutsLog().error("❌ %{public}s > %{public}s > %{public}s not grabbed: the shortcut does nothing",
                                     "onKeyUp(_:action:)", name, portableText(*combination));
        return;
    }
    registration.grabbed = combination;
}

void DesktopKeyboardShortcuts::released(QKeyCombination combination) {
    // Copies: a handler may change the shortcuts.
    std::vector<std::function<void()>> handlers;
    for (const Registration &registration : std::as_const(m_registrations)) {
        if (registration.grabbed == combination)
            handlers.insert(handlers.end(), registration.handlers.begin(), registration.handlers.end());
    }
    for (const std::function<void()> &handler : handlers)
        handler();
}

}  // namespace Orthova

#include "moc_DesktopKeyboardShortcuts.cpp"
