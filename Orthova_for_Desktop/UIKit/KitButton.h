#pragma once

#include "Orthova_for_Desktop/UIKit/ButtonStyle.h"

#include <QAbstractButton>
#include <QPointer>

namespace Orthova {

// A button in one of the kit's styles. Its label is its text, or a widget the caller puts in
// (progress, for example). isDisabled changes only the look: the button stays enabled, so
// clicks and hover events still arrive; a caller that must block the action disables it.
class KitButton : public QAbstractButton {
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

    bool isHovered() const { return m_hovered; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void applyModifier();

    ButtonStyle m_style;
    QPointer<QWidget> m_label;
    bool m_hovered = false;
};

}  // namespace Orthova
