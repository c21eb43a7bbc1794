#pragma once

#include "Orthova_for_Desktop/UIKit/HoverButton.h"

#include <QColor>
#include <QVariantAnimation>

#include <functional>

class QHBoxLayout;

namespace Orthova {

// How a pill button is tinted while hovered or pressed.
struct AICursorPillButtonStyle {
    QColor hoverColor;
    QColor pressedColor;
    // Told every hover change, after the button's own state changed.
    std::function<void(bool)> onHover;

    // Pressed wins over hovered; neither gives clear.
    QColor overlayColor(bool isPressed, bool isHovered) const;

    // Ease-out times, in milliseconds.
    static constexpr int hoverMilliseconds = 120;
    static constexpr int pressMilliseconds = 60;
};

// A colour that eases out to each new target.
class PillColorTransition : public QVariantAnimation {
public:
    explicit PillColorTransition(QObject *parent);
    QColor current() const;
    void moveTo(const QColor &target, int milliseconds);
};

// A button of the AI cursor's pill: its labels in a row, a rounded background its owner sets,
// and the style's tint over them.
class AICursorPillButton : public HoverButton {
    Q_OBJECT

public:
    AICursorPillButton(AICursorPillButtonStyle style, qreal cornerRadius, QWidget *parent = nullptr);

    // The row the labels go in.
    QHBoxLayout &row() const { return *m_row; }
    // The tint the button eases to now.
    QColor overlayTarget() const { return m_style.overlayColor(isDown(), isHovered()); }
    const PillColorTransition &overlay() const { return *m_overlay; }
    // Eases the background (behind the labels) to the colour.
    void setBackground(const QColor &color);
    const PillColorTransition &background() const { return *m_background; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void hoverChanged(bool hovered) override;

private:
    AICursorPillButtonStyle m_style;
    qreal m_cornerRadius;
    QHBoxLayout *m_row;
    PillColorTransition *m_overlay;
    PillColorTransition *m_background;
};

}  // namespace Orthova
