#pragma once

#include "Orthova_for_Desktop/Languages/SupportedLanguageVariant.h"

#include <QWidget>

#include <optional>

class QMenu;
class QToolButton;

namespace Orthova {

class LanguagePickerView;

// The sidebar's title bar: room for the panel's close button, a grip, the feedback button, the
// checking-language picker of the focused text field and the options menu (feedback,
// settings). Main thread.
class EditorAssistantTitleBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int barHeight = 40;
    static constexpr int barMinimumWidth = 320;
    // The leading room for the panel's window buttons; presses on it move the panel.
    static constexpr int windowButtonsRoom = 80;

    explicit EditorAssistantTitleBar(QWidget *parent = nullptr);

    // The language the picker shows: the checker's, else the mother tongue's variant, else
    // "en-US" (logged).
    static SupportedLanguageVariant getSelectedLanguage();
    // The picker's setter: the focused field's language, then "switched-language".
    static void selectLanguage(SupportedLanguageVariant variant);
    // Sets the checker's language, then the engine's text field (the given instance id, else the
    // focused element's) and a recheck while checking is enabled.
    static void changeLanguage(SupportedLanguageVariant variant, std::optional<QString> textFieldInstanceID);
    static void openFeedbackSurvey();
    static void openSettings();

    QToolButton *closeButton() const { return m_closeButton; }
    QToolButton *feedbackButton() const { return m_feedbackButton; }
    LanguagePickerView *languagePicker() const { return m_languagePicker; }
    QToolButton *optionsButton() const { return m_optionsButton; }
    QMenu *optionsMenu() const { return m_optionsMenu; }

Q_SIGNALS:
    // The close button was clicked.
    void closeRequested();

private:
    void updateMenuIcons();

    QToolButton *m_closeButton = nullptr;
    QToolButton *m_feedbackButton = nullptr;
    LanguagePickerView *m_languagePicker = nullptr;
    QToolButton *m_optionsButton = nullptr;
    QMenu *m_optionsMenu = nullptr;
};

}  // namespace Orthova
