#pragma once

#include "Orthova_for_Desktop/SettingsWindow/SettingsPage.h"

namespace Platform {
class UserDefaults;
}  // namespace Platform

namespace Orthova {

class ShortcutRecorderView;

// The shortcuts page: the paraphrasing, correction and open-in-editor recorders. The editor's
// recorder is disabled for a local or other server, and a change to it marks the default
// modified in the program's own suite.
class ShortcutsSettingsView : public SettingsPage {
public:
    explicit ShortcutsSettingsView(Platform::UserDefaults &standardDefaults, QWidget *parent = nullptr);

    ShortcutRecorderView *paraphrasingRecorder() const { return m_paraphrasing; }
    ShortcutRecorderView *correctionRecorder() const { return m_correction; }
    ShortcutRecorderView *openInEditorRecorder() const { return m_openInEditor; }

private:
    ShortcutRecorderView *m_paraphrasing;
    ShortcutRecorderView *m_correction;
    ShortcutRecorderView *m_openInEditor;
};

}  // namespace Orthova
