#pragma once

#include "Orthova_for_Desktop/Seams/KeyboardShortcuts.h"

#include <QHash>

#include <functional>
#include <memory>
#include <vector>

namespace Platform {
class GlobalShortcutGrabs;
class UserDefaults;
}  // namespace Platform

namespace Orthova {

// The global keyboard shortcuts over the desktop's key grabs. A name's combination is stored in
// the program's own suite under "GlobalShortcut_" + name as portable text, "" when the user
// cleared it; a name's default is stored the first time the name is used and nothing is stored
// yet. Only names with a key-up handler are grabbed. Main actor.
class DesktopKeyboardShortcuts final : public KeyboardShortcuts {
    Q_OBJECT
public:
    // Written when the user changes the open-in-editor combination; nothing reads it.
    static inline const QString modifiedDefaultKey = QStringLiteral("GlobalShortcut_ModifiedDefault");
    static QString storageKey(const ShortcutName &name);

    explicit DesktopKeyboardShortcuts(Platform::UserDefaults &defaults,
                                      std::shared_ptr<Platform::GlobalShortcutGrabs> grabs);
    ~DesktopKeyboardShortcuts() override;

    void onKeyUp(const ShortcutName &name, std::function<void()> handler) override;
    // The combination in the desktop's own words ("Ctrl+Alt+P").
    std::optional<QString> shortcutDescription(const ShortcutName &name) const override;
    std::optional<QKeyCombination> shortcut(const ShortcutName &name) const override;
    void setShortcut(const ShortcutName &name, std::optional<QKeyCombination> combination) override;
    bool holds(QKeyCombination combination) const override;

    Platform::UserDefaults &defaults() const { return m_defaults; }

private:
    struct Registration {
        std::optional<QKeyCombination> grabbed;
        std::vector<std::function<void()>> handlers;
    };

    void storeDefaultOnce(const ShortcutName &name) const;
    void grabAgain(const QString &name, std::optional<QKeyCombination> combination);
    void released(QKeyCombination combination);

    Platform::UserDefaults &m_defaults;
    std::shared_ptr<Platform::GlobalShortcutGrabs> m_grabs;
    QHash<QString, Registration> m_registrations;
};

}  // namespace Orthova
