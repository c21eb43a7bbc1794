#pragma once

#include <QWidget>

class QPainterPath;

namespace Orthova {

// The translucent fill behind popover cards. The desktop draws no blur behind windows, so
// the material is a translucent tint of the window colour.
class BackgroundBlurView : public QWidget {
    Q_OBJECT

public:
    enum class Material {
        popover
    };
    enum class BlendingMode {
        behindWindow,
        withinWindow
    };

    BackgroundBlurView(Material material, BlendingMode blendingMode, QWidget *parent = nullptr);

    // The material's colour at full opacity, for windows that fill opaquely where nothing
    // composites them.
    static QColor materialColor(const QPalette &palette);

    Material material() const { return m_material; }
    BlendingMode blendingMode() const { return m_blendingMode; }
    // Sets both again, as an update of the view does.
    void setEffect(Material material, BlendingMode blendingMode);
    // Draws the material at size into shape on painter, tinted with windowColor: how a view that
    // keeps this one unshown fills its own rounded ground.
    void paintInto(QPainter &painter, const QPainterPath &shape, QSize size, const QColor &windowColor);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Material m_material;
    BlendingMode m_blendingMode;
};

}  // namespace Orthova
