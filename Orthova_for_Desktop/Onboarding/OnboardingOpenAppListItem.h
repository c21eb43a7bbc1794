#pragma once

#include "Orthova_for_Desktop/UIKit/HoverButton.h"

#include <QIcon>
#include <QString>

#include <functional>
#include <optional>

class QLabel;

namespace Orthova {

// One clickable row of the last page's list: icon, name and a call to action at the right,
// highlighted under the pointer. The call to action is also the row's identifier (objectName).
class OnboardingOpenAppListItem final : public HoverButton {
public:
    OnboardingOpenAppListItem(std::optional<QString> name, std::optional<QIcon> icon, std::optional<QString> cta,
                              std::function<void()> action, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> m_action;
};

}  // namespace Orthova
