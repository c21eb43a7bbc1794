#pragma once

#include "TNServices/MailSmartReplyAnswers.h"

#include <QList>
#include <QScrollArea>

#include <array>
#include <memory>

namespace Orthova {

class DesktopMailSmartReplyController;
class KitButton;

// One row per question: the question over a picker of three segments (no answer, option A,
// option B). A pick lands in the controller's selectedAnswers in a task of its own; the
// segments follow selectedAnswers.
class SmartReplyAnswerOptionsView : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int rowSpacing = 8;
    static constexpr int rowPadding = 4;

    SmartReplyAnswerOptionsView(QList<TNServices::MailSmartReplyAnswerOptions> answerOptions,
                                std::shared_ptr<DesktopMailSmartReplyController> controller, QWidget *parent = nullptr);

    qsizetype rowCount() const { return m_pickers.size(); }
    // The segments of a row: no answer, option A, option B.
    const std::array<KitButton *, 3> &picker(qsizetype row) const { return m_pickers.at(row); }

private:
    void showSelection();

    QList<TNServices::MailSmartReplyAnswerOptions> m_answerOptions;
    std::shared_ptr<DesktopMailSmartReplyController> m_controller;
    QList<std::array<KitButton *, 3>> m_pickers;
};

}  // namespace Orthova
