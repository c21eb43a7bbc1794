#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace Orthova {

class BackgroundBlurView;

// The chrome of every popover card: its content inset by the padding on a rounded fill (a
// solid asset colour, else the popover material), with the card's two shadows and fine white
// outline around it. Main thread.
class MenuBarCardBackground : public QWidget {
public:
    static constexpr qreal defaultCornerRadius = 12;
    static constexpr int defaultPadding = 12;

    // Takes content as its one child. backgroundColorName: an asset colour; nothing shows the
    // material behind the content.
    MenuBarCardBackground(QWidget *content, std::optional<QString> backgroundColorName, qreal cornerRadius, int padding,
                          QWidget *parent = nullptr);
    ~MenuBarCardBackground() override;

    qreal cornerRadius() const { return m_cornerRadius; }
    // The material drawn behind the content; null on a solid fill.
    BackgroundBlurView *material() const { return m_material.get(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QString> m_backgroundColorName;
    qreal m_cornerRadius;
    std::unique_ptr<BackgroundBlurView> m_material;
};

// The card chrome every popover card uses: radius 12 and padding 12.
MenuBarCardBackground *menuBarCardBackground(QWidget *content,
                                             std::optional<QString> backgroundColorName = std::nullopt);

}  // namespace Orthova
