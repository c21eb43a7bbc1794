#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace Orthova {

class KitButton;

// Announces the updated terms with links to the legal pages and the effective date; later and
// accept, and an acceptance of its own once the notice period is over. Main thread.
class MBTermsUpdateCardView : public QWidget {
public:
    explicit MBTermsUpdateCardView(QWidget *parent = nullptr);

    // The description with its four placeholders filled; description: the localized one
    // unless a test gives another.
    static QString descriptionMarkdown(const QString &description = defaultDescription());
    static const QString &defaultDescription();

    // What each showing of the card does: records it, and accepts past the notice end.
    void appeared();
    void later();
    void accept();

    QLabel *descriptionLabel() const { return m_description; }
    KitButton *laterButton() const { return m_later; }
    KitButton *acceptButton() const { return m_accept; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_description = nullptr;
    KitButton *m_later = nullptr;
    KitButton *m_accept = nullptr;
};

}  // namespace Orthova
