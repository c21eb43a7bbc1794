#pragma once

#include "Orthova_for_Desktop/UIKit/HoverButton.h"

#include "Orthova_for_Desktop/RatingPrompt/Rating.h"

#include <functional>
#include <memory>

class QLabel;

namespace Orthova {

class BackgroundBlurView;

// One answer of the rating prompt: its emoji over its label, filling the space it is given.
// The menu-bar style fills it with the popover's material and draws shadows and a fine white
// outline around it; the plain style fills it and outlines it in the border colour. Hovered,
// it takes the selection colour at once.
class RatingButton : public HoverButton {
    Q_OBJECT
public:
    RatingButton(bool menuBarStyle, Rating rating, bool hovered, std::function<void()> action, qreal cornerRadius,
                 int hPadding, int vPadding, QWidget *parent = nullptr);
    ~RatingButton() override;

    Rating rating() const { return m_rating; }
    bool isMenuBarStyle() const { return m_menuBarStyle; }

    // The fill: "color-text-selected" hovered; else "color-text-inverse-bold" in the plain
    // style, nothing (the popover's material shows) in the menu-bar style.
    static QString fillColorName(bool menuBarStyle, bool hovered);
    // "color-text-inverse-bold" hovered, "color-text-default" otherwise.
    static QString textColorName(bool hovered);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hoverChanged(bool) override;

private:
    void applyTextColor();

    bool m_menuBarStyle;
    Rating m_rating;
    qreal m_cornerRadius;
    QLabel *m_emoji;
    QLabel *m_label;
    std::unique_ptr<BackgroundBlurView> m_material;
};

}  // namespace Orthova
