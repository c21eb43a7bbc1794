#pragma once

#include "Orthova_for_Desktop/UIKit/HoverButton.h"

#include "Orthova_for_Desktop/Assets/ImageResource.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetRounding.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetTapGesture.h"

#include <functional>
#include <optional>

namespace Orthova {

class PlayerView;

// A square button of the widget: a rounded background that lightens under the pointer, with
// a tinted icon or a looping video in its middle. A tap runs the action while enabled.
// Main thread.
class WidgetButton : public HoverButton {
    Q_OBJECT

public:
    static constexpr int size = 24;
    static constexpr int iconSize = 16;

    WidgetButton(WidgetRounding rounding, const ImageResource &icon, std::function<void()> action,
                 QWidget *parent = nullptr);
    // The video view becomes the button's child.
    WidgetButton(WidgetRounding rounding, PlayerView *video, std::function<void()> action, QWidget *parent = nullptr);

    WidgetRounding rounding() const { return m_rounding; }
    void setRounding(WidgetRounding rounding);
    PlayerView *video() const { return m_video; }

    QSize sizeHint() const override { return QSize(size, size); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    WidgetButton(WidgetRounding rounding, std::function<void()> action, QWidget *parent);

    WidgetRounding m_rounding;
    std::optional<ImageResource> m_icon;
    PlayerView *m_video = nullptr;
    std::function<void()> m_action;
    WidgetTapGesture m_tap;
};

}  // namespace Orthova
