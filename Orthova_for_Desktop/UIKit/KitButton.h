#pragma once

#include "Orthova_for_Desktop/UIKit/ButtonStyle.h"
#include "Orthova_for_Desktop/UIKit/HoverButton.h"

#include <QPointer>

namespace Orthova {

// A button in one of the kit's styles. Its label is its text, or a widget the caller puts in
// (progress, for example). isDisabled changes only the look: the button stays enabled, so
// clicks and hover events still arrive; a caller that must block the action disables it.
class KitButton : public HoverButton {
    Q_OBJECT
public:
    explicit KitButton(ButtonStyle style, const QString &text = {}, QWidget *parent = nullptr);

    const ButtonStyle &buttonStyle() const { return m_style; }
    // Keeps the hover state: a button disabled while hovered keeps its hover colours until
    // the pointer next enters or leaves.
    void setButtonStyle(ButtonStyle style);
    ButtonModifier modifier() const { return modifierOf(m_style); }

    // Shows label in place of the text, inside the padding; the button takes ownership.
    void setLabelWidget(QWidget *label);
    QWidget *labelWidget() const { return m_label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool takesHover() const override { return !modifier().isDisabled; }

private:
    void applyModifier();

    ButtonStyle m_style;
    QPointer<QWidget> m_label;
};

}  // namespace Orthova
