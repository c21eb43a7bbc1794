#pragma once

#include "Orthova_for_Desktop/Seams/SmartReplyStatus.h"

#include <QWidget>

#include <memory>

namespace Orthova {

class CardText;
class DesktopMailSmartReplyController;
class KitButton;
class LocalResultLabel;
class SmartReplyActionFooter;

// The smart-reply panel inside the proposal card: a header with the logo, the title of the
// status and a close button over a rounded box with the status's content and, while answers
// are picked or a reply is worked on, a footer. Rebuilt on every status the controller
// publishes. Says so in its header when LocalBackend answers.
class MailSmartReplyView : public QWidget {
    Q_OBJECT

public:
    enum class Content {
        answerOptions,
        quickReplies,
        loading,
        error,
    };

    static constexpr int spacing = 4;
    static constexpr int padding = 4;
    static constexpr int headerSpacing = 8;
    static constexpr int iconSide = 16;
    static constexpr qreal contentRadius = 12;

    explicit MailSmartReplyView(std::shared_ptr<DesktopMailSmartReplyController> controller, QWidget *parent = nullptr);

    // The header's title for a status.
    static const QString &headerTitle(SmartReplyStatus::Case status);
    static Content contentFor(SmartReplyStatus::Case status);
    // Only picking answers, analysing and drafting show the footer.
    static bool hasFooter(SmartReplyStatus::Case status);

    QString title() const;
    KitButton *closeButton() const { return m_close; }
    // The content shown now, and the footer (null without one).
    QWidget *contentView() const { return m_content; }
    SmartReplyActionFooter *footer() const { return m_footer; }
    // The caption of a local result; null when the mail endpoints are not LocalBackend.
    LocalResultLabel *localResultLabel() const { return m_localResult; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showStatus(const SmartReplyStatus &status);
    QWidget *makeContent(const SmartReplyStatus &status);
    void clipBox();

    std::shared_ptr<DesktopMailSmartReplyController> m_controller;
    CardText *m_title = nullptr;
    LocalResultLabel *m_localResult = nullptr;
    KitButton *m_close = nullptr;
    QWidget *m_box = nullptr;
    QWidget *m_boxContent = nullptr;
    QWidget *m_content = nullptr;
    SmartReplyActionFooter *m_footer = nullptr;
};

}  // namespace Orthova
