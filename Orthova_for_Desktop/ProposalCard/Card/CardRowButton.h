#pragma once

#include <QAbstractButton>

namespace Orthova {

// A clickable row of the cards: no button chrome, its whole rectangle takes the click, on a
// rounded background that lights up while the pointer is over it.
class CardRowButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 4;

    explicit CardRowButton(QWidget *parent = nullptr);

    bool isHovered() const { return m_hovered; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setHovered(bool hovered);

    bool m_hovered = false;
};

}  // namespace Orthova
