#pragma once

#include <QBrush>
#include <QColor>
#include <QMetaType>

#include <functional>

class QPainter;
class QPalette;
class QRectF;
class QWidget;

namespace ExpandablePanel {

// The look of a panel: what fills it and the shadow under it.
class ExpandablePanelStyle {
public:
    struct Shadow {
        QColor color;
        qreal radius = 0;
        qreal x = 0;
        // Positive is downwards.
        qreal y = 0;

        // Black at 18 %, radius 6, 2 down.
        static Shadow defaultShadow();
        static Shadow none();
        // How far past the shape the shadow reaches, on its farthest side.
        qreal extent() const;
        // Paints the shadow of a rounded rectangle by hand: rings that widen and fade out over
        // the radius.
        void paint(QPainter &painter, const QRectF &shape, qreal cornerRadius) const;
        friend bool operator==(const Shadow &, const Shadow &) = default;
    };

    // A fill that may depend on the palette it is painted in (a material); a brush serves as
    // a colour or a gradient.
    using Background = std::function<QBrush(const QPalette &)>;

    ExpandablePanelStyle();
    ExpandablePanelStyle(Background background, Shadow shadow);
    ExpandablePanelStyle(const QBrush &background, Shadow shadow);

    // The regular material with the default shadow.
    static ExpandablePanelStyle defaultStyle();
    // X11 has no blur behind windows: the regular material is a translucent tint of the
    // palette's window colour.
    static QBrush regularMaterial(const QPalette &palette);

    QBrush background(const QPalette &palette) const { return m_background(palette); }
    const Shadow &shadow() const { return m_shadow; }

private:
    Background m_background;
    Shadow m_shadow;
};

// The style is inherited: the nearest widget up the parent chain that sets one wins, else
// the default. Setting one repaints the subtree.
void setExpandablePanelStyle(QWidget &widget, const ExpandablePanelStyle &style);
// The same, from any fill and a shadow.
void setExpandablePanelStyle(QWidget &widget, const QBrush &background, const ExpandablePanelStyle::Shadow &shadow);
ExpandablePanelStyle expandablePanelStyle(const QWidget &widget);

}  // namespace ExpandablePanel

Q_DECLARE_METATYPE(ExpandablePanel::ExpandablePanelStyle)
