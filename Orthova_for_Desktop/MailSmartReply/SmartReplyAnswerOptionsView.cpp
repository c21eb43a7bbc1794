#include "Orthova_for_Desktop/MailSmartReply/SmartReplyAnswerOptionsView.h"

#include "Orthova_for_Desktop/MailSmartReply/DesktopMailSmartReplyController.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Platform/Tasks/MainActor.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Orthova {

namespace {
ButtonStyle segmentStyle(bool selected) {
    if (selected)
        return PrimaryButton{.size = ButtonSize::small, .theme = ButtonTheme::brand};
    return SecondaryButton{.size = ButtonSize::small, .theme = ButtonTheme::brand};
}

// Stores the pick (nothing: no answer) for the question after the current update.
void storeSmartReplyAnswer(const std::shared_ptr<DesktopMailSmartReplyController> &controller, QUuid question,
                           std::optional<QString> answer) {
    Platform::startOnMainActor([controller, question, answer]() -> QCoro::Task<void> {
        QHash<QUuid, QString> selected = controller->selectedAnswers.value();
        if (answer)
            selected.insert(question, *answer);
        else
            selected.remove(question);
        controller->selectedAnswers.set(std::move(selected));
        co_return;
    });
}
}  // namespace

SmartReplyAnswerOptionsView::SmartReplyAnswerOptionsView(QList<TNServices::MailSmartReplyAnswerOptions> answerOptions,
                                                         std::shared_ptr<DesktopMailSmartReplyController> controller,
                                                         QWidget *parent)
    : QScrollArea(parent), m_answerOptions(std::move(answerOptions)), m_controller(std::move(controller)) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(rowPadding, 0, rowPadding, 0);
    rows->setSpacing(0);
    for (const TNServices::MailSmartReplyAnswerOptions &option : m_answerOptions) {
        auto *row = new QWidget;
        auto *lines = new QVBoxLayout(row);
        lines->setContentsMargins(0, rowPadding, 0, 2 * rowPadding);
        lines->setSpacing(rowSpacing);
        auto *question = new CardText(
            option.question,
            {.font = Font::semiBold13(), .colorName = QStringLiteral("color-text-default"), .wraps = true});
        question->setContentsMargins(0, 0, 0, rowPadding);
        lines->addWidget(question);
        auto *picker = new QWidget;
        picker->setAccessibleName(LocalizedText::MailSmartReplyPickerPrompt());
        auto *segments = new QHBoxLayout(picker);
        segments->setContentsMargins(0, 0, 0, 0);
        segments->setSpacing(0);
        auto *group = new QButtonGroup(picker);
        std::array<KitButton *, 3> buttons{};
        const std::optional<QString> answers[] = {std::nullopt, option.optionA, option.optionB};
        for (int segment = 0; segment < 3; ++segment) {
            const QString title =
                answers[segment] ? *answers[segment] : LocalizedText::MailSmartReplyPickerDefaultSelection();
            auto *button = new KitButton(segmentStyle(false), title);
            button->setCheckable(true);
            button->setFocusPolicy(Qt::NoFocus);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            group->addButton(button, segment);
            segments->addWidget(button, 1);
            buttons[std::size_t(segment)] = button;
            connect(button, &QAbstractButton::clicked, this,
                    [controller = m_controller, id = option.id, answer = answers[segment]] {
                        storeSmartReplyAnswer(controller, id, answer);
                    });
        }
        lines->addWidget(picker);
        m_pickers.append(buttons);
        rows->addWidget(row);
    }
    rows->addStretch(1);
    setWidget(list);
    // The box's own background shows through; setWidget turned the filling on.
    list->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    m_controller->selectedAnswers.subscribe(this, [this](const QHash<QUuid, QString> &) { showSelection(); });
}

void SmartReplyAnswerOptionsView::showSelection() {
    const QHash<QUuid, QString> selected = m_controller->selectedAnswers.value();
    for (qsizetype row = 0; row < m_pickers.size(); ++row) {
        const TNServices::MailSmartReplyAnswerOptions &option = m_answerOptions.at(row);
        const auto answer = selected.constFind(option.id);
        int chosen = 0;
        if (answer != selected.constEnd())
            chosen = *answer == option.optionA ? 1 : (*answer == option.optionB ? 2 : 0);
        for (int segment = 0; segment < 3; ++segment) {
            KitButton *button = m_pickers.at(row)[std::size_t(segment)];
            button->setChecked(segment == chosen);
            button->setButtonStyle(segmentStyle(segment == chosen));
        }
    }
}

}  // namespace Orthova

#include "moc_SmartReplyAnswerOptionsView.cpp"
