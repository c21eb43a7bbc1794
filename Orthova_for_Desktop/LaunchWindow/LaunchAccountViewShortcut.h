#pragma once

#include "Orthova_for_Desktop/Assets/ImageResource.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"

#include <QString>

#include <functional>

class QVariantAnimation;

namespace Orthova {

// One row of the account section: a template icon and a label on a plain kit button, with a
// light grey rounded background that fades in while the pointer is over it. Main thread.
class LaunchAccountViewShortcut : public KitButton {
    Q_OBJECT
public:
    LaunchAccountViewShortcut(const ImageResource &icon, const QString &text, std::function<void()> action,
                              QWidget *parent = nullptr);

    // 0 without the hover background, 1 with it; between while it fades.
    qreal hoverAmount() const { return m_hoverAmount; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void animateHover(qreal target);

    qreal m_hoverAmount = 0;
    QVariantAnimation *m_hoverAnimation;
};

}  // namespace Orthova
