#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

class QMenu;

namespace Orthova {

// The header's options control: the settings icon in a 50 × 30 frame over a 40 × 30 area
// that opens the options menu; a rounded background shows while the pointer is over that
// area. Main thread.
class PopoverOptionsButton : public QWidget {
public:
    static constexpr QSize frameSize{50, 30};
    static constexpr QSize menuAreaSize{40, 30};

    // makeMenu: a new menu, parented by the caller.
    explicit PopoverOptionsButton(std::function<QMenu *(QWidget *parent)> makeMenu, QWidget *parent = nullptr);

    // The area that opens the menu and shows the hover background, centred in the frame.
    static QRect menuArea();
    bool isHovered() const { return m_hovered; }
    // Opens the menu under the control, as a click does.
    void openMenu();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setHovered(bool hovered);

    std::function<QMenu *(QWidget *parent)> m_makeMenu;
    QPointer<QMenu> m_openedMenu;
    bool m_hovered = false;
};

}  // namespace Orthova
