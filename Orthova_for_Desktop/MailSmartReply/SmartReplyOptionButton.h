#pragma once

#include "Orthova_for_Desktop/UIKit/HoverButton.h"

#include "TNServices/MailSmartReplyResponse.h"

#include <memory>

namespace Orthova {

class CardText;
class DesktopMailSmartReplyController;

// One ready reply: its title and an arrow over its summary, each on one line cut with an
// ellipsis, in a rounded outline that fills while hovered. A click writes the reply's text
// into the message, in a task of its own.
class SmartReplyOptionButton : public HoverButton {
    Q_OBJECT

public:
    static constexpr int padding = 8;
    static constexpr int spacing = 2;
    static constexpr qreal cornerRadius = 4;

    SmartReplyOptionButton(std::shared_ptr<DesktopMailSmartReplyController> controller,
                           TNServices::MailSmartReplyResponse replyOption, int index, QWidget *parent = nullptr);

    int index() const { return m_index; }
    CardText *titleText() const { return m_title; }
    CardText *summaryText() const { return m_summary; }
    // The fill and outline colours of the hover state.
    static QString fillColorName(bool hovered);
    static QString borderColorName(bool hovered);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::shared_ptr<DesktopMailSmartReplyController> m_controller;
    TNServices::MailSmartReplyResponse m_replyOption;
    int m_index;
    CardText *m_title = nullptr;
    CardText *m_summary = nullptr;
};

}  // namespace Orthova
