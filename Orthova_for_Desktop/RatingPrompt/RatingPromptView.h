#pragma once

#include "Orthova_for_Desktop/Assets/ImageResource.h"
#include "Orthova_for_Desktop/RatingPrompt/Rating.h"
#include "Platform/Errors/Result.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace Orthova {

class AXMonitor;
class KitButton;
class RatingButton;

// Asks how the user likes the application, from bad to excellent, records the answer and
// remembers when and in which version it was given; then thanks the user, and for every answer
// but excellent offers the feedback survey. The state only moves forward. Main actor.
class RatingPromptView : public QWidget {
    Q_OBJECT
public:
    using Rating = Orthova::Rating;
    using FeedbackState = Orthova::FeedbackState;
    // The question's markdown as rich text, or a failure when it is no valid markdown.
    using MarkdownParser = std::function<Platform::Result<QString>(const QString &markdown)>;

    // isInMenuPopover: no padding on a clear ground, and the menu-bar style of the buttons;
    // elsewhere 8 of padding on the default background. plainPromptText: the question shown
    // as it stands when the localized one does not parse.
    RatingPromptView(std::shared_ptr<AXMonitor> axMonitor, bool isInMenuPopover, FeedbackState feedbackState,
                     QString plainPromptText, MarkdownParser parseMarkdown = markdownAsRichText,
                     QWidget *parent = nullptr);
    ~RatingPromptView() override;

    FeedbackState feedbackState() const { return m_feedbackState; }
    bool isInMenuPopover() const { return m_isInMenuPopover; }

    // Records "rated_app" with {"value": 1…5} and the focused application, remembers the
    // rating, then shows the thanks (with the survey offer below excellent). Only in prompt.
    void rate(Rating rating);
    // Opens the feedback survey in the browser; records "opened_feedback_form" only when the
    // browser took it. The state stays.
    void openFeedbackForm();
    // Writes "lastRatedVersion", then "lastRatedDate", to the app group's settings.
    static void markAppRated();

    // The question as shown: the localized text with the product name, parsed as markdown, or
    // plainPromptText as plain text when the parse fails.
    struct Question {
        QString text;
        Qt::TextFormat format;
    };
    Question question() const;
    // CommonMark through Qt's parser, which takes any text.
    static Platform::Result<QString> markdownAsRichText(const QString &markdown);

    // The answers in prompt, bad first; none in the other states.
    const std::vector<RatingButton *> &ratingButtons() const { return m_ratingButtons; }
    // The survey button in askForDetails; null in the other states.
    KitButton *detailsButton() const { return m_detailsButton; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showState();
    QWidget *makeHeader(const QString &title, const ImageResource &image, bool fixedHeight);
    QLabel *makeBodyText(const QString &text, Qt::TextFormat format);
    void applyColors();

    std::shared_ptr<AXMonitor> m_axMonitor;
    bool m_isInMenuPopover;
    FeedbackState m_feedbackState;
    QString m_plainPromptText;
    MarkdownParser m_parseMarkdown;
    QVBoxLayout *m_stack;
    QWidget *m_content = nullptr;
    std::vector<RatingButton *> m_ratingButtons;
    KitButton *m_detailsButton = nullptr;
    QLabel *m_headerIcon = nullptr;
    ImageResource m_headerImage;
};

}  // namespace Orthova
