#include "Orthova_for_Desktop/Settings/ShortcutsSettingsView.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Seams/ServerType.h"
#include "Orthova_for_Desktop/Settings/DesktopKeyboardShortcuts.h"
#include "Orthova_for_Desktop/Settings/ShortcutRecorderView.h"
#include "Orthova_for_Desktop/Settings/impl/PreferencesRowView.h"
#include "Orthova_for_Desktop/Settings/impl/SettingsPageLayout.h"
#include "Orthova_for_Desktop/Settings/impl/SettingsText.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Platform/GlobalShortcuts/GlobalShortcutGrabs.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QVBoxLayout>

namespace Orthova {

ShortcutsSettingsView::ShortcutsSettingsView(Platform::UserDefaults &standardDefaults, QWidget *parent)
    : SettingsPage(parent),
      m_paraphrasing(
          new ShortcutRecorderView(ShortcutName::paraphrasingOpen(), LocalizedText::ParaphrasingShortcutOpenInfo())),
      m_correction(
          new ShortcutRecorderView(ShortcutName::correctionOpen(), LocalizedText::CorrectionShortcutOpenInfo())),
      m_openInEditor(new ShortcutRecorderView(
          ShortcutName::openInEditorShortcut(), LocalizedText::SettingsTagGeneralOpenEditorShortcutInfo(),
          [&standardDefaults](std::optional<QKeyCombination>) {
              standardDefaults.setObject(DesktopKeyboardShortcuts::modifiedDefaultKey, true);
          })) {
    setObjectName(QStringLiteral("ShortcutsSettingsView"));
    QVBoxLayout *layout = makeSettingsPageLayout(this);
    layout->addWidget(new PreferencesRowView(LocalizedText::ParaphrasingShortcutOpen(), m_paraphrasing));
    layout->addWidget(new PreferencesRowView(LocalizedText::CorrectionShortcutOpen(), m_correction));
    layout->addWidget(new PreferencesRowView(LocalizedText::SettingsTabGeneralOpenEditorShortcut(), m_openInEditor));
    // No X grab sees the keys typed into a native Wayland window.
    if (Platform::GlobalShortcutGrabs::shared()->hearsXWaylandWindowsOnly()) {
        m_sessionNote = new SettingsText(
            QStringLiteral(
                "On this Wayland session the shortcuts work only in applications that run through XWayland."),
            Font::regular12(), QStringLiteral("color-text-subtle"));
        m_sessionNote->setObjectName(QStringLiteral("ShortcutsSessionNote"));
        m_sessionNote->setWordWrap(true);
        layout->addWidget(m_sessionNote);
    }
    layout->addStretch(1);
    // A server of one's own has no editor to open; an unknown type counts as the cloud.
    const std::optional<ServerType> server = ServerType::fromRawValue(AppGroupDefaults::shared()->serverType());
    m_openInEditor->setEnabled(server != ServerType::local && server != ServerType::other);
}

}  // namespace Orthova
