#pragma once

#include "Orthova_for_Desktop/Settings/SettingsPage.h"

class QLabel;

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
    // Where the shortcuts cannot work in every window: which ones they work in; else null.
    QLabel *sessionNote() const { return m_sessionNote; }

private:
    ShortcutRecorderView *m_paraphrasing;
    ShortcutRecorderView *m_correction;
    ShortcutRecorderView *m_openInEditor;
    QLabel *m_sessionNote = nullptr;
};

}  // namespace Orthova
