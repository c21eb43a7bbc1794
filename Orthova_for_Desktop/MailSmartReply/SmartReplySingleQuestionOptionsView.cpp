#include "Orthova_for_Desktop/MailSmartReply/SmartReplySingleQuestionOptionsView.h"

#include "Orthova_for_Desktop/MailSmartReply/SmartReplyOptionButton.h"

#include <QVBoxLayout>

namespace Orthova {

SmartReplySingleQuestionOptionsView::SmartReplySingleQuestionOptionsView(
    QList<TNServices::MailSmartReplyResponse> replyOptions, std::shared_ptr<DesktopMailSmartReplyController> controller,
    QWidget *parent)
    : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *column = new QWidget;
    auto *lines = new QVBoxLayout(column);
    lines->setContentsMargins(padding, padding, padding, padding);
    lines->setSpacing(spacing);
    for (int index = 0; index < replyOptions.size(); ++index) {
        auto *button = new SmartReplyOptionButton(controller, replyOptions.at(index), index);
        m_buttons.append(button);
        lines->addWidget(button);
    }
    lines->addStretch(1);
    setWidget(column);
    // The box's own background shows through; setWidget turned the filling on.
    column->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

}  // namespace Orthova

#include "moc_SmartReplySingleQuestionOptionsView.cpp"
