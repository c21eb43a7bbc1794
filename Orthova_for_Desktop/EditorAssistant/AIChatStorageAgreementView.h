#pragma once

#include <QWidget>

class QLabel;

namespace Orthova {

class KitButton;

// Asks the user, before the AI chat's first use, to agree that the chat keeps its history
// ("hasAgreedToChatHistoryStorage"). Agree stores the answer and emits agreed; Quit closes the
// sidebar and stores nothing. Main thread.
class AIChatStorageAgreementView : public QWidget {
    Q_OBJECT
public:
    explicit AIChatStorageAgreementView(QWidget *parent = nullptr);

    QLabel *descriptionLabel() const { return m_description; }
    KitButton *quitButton() const { return m_quit; }
    KitButton *agreeButton() const { return m_agree; }

    // The description with the privacy policy's address, as rich text from its Markdown.
    static QString descriptionHtml();

Q_SIGNALS:
    void agreed();

private:
    QLabel *m_description;
    KitButton *m_quit;
    KitButton *m_agree;
};

}  // namespace Orthova
