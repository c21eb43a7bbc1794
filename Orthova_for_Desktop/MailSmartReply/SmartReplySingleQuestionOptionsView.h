#pragma once

#include "TNServices/MailSmartReplyResponse.h"

#include <QList>
#include <QScrollArea>

#include <memory>

namespace Orthova {

class DesktopMailSmartReplyController;
class SmartReplyOptionButton;

// The ready replies to a thread's single question, one button each, in a scrolling column.
class SmartReplySingleQuestionOptionsView : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int spacing = 8;
    static constexpr int padding = 8;

    SmartReplySingleQuestionOptionsView(QList<TNServices::MailSmartReplyResponse> replyOptions,
                                        std::shared_ptr<DesktopMailSmartReplyController> controller,
                                        QWidget *parent = nullptr);

    const QList<SmartReplyOptionButton *> &buttons() const { return m_buttons; }

private:
    QList<SmartReplyOptionButton *> m_buttons;
};

}  // namespace Orthova
