#pragma once

#include <QAbstractButton>
#include <QIcon>
#include <QString>

#include <functional>
#include <optional>

class QLabel;

namespace Orthova {

// One clickable row of the last page's list: icon, name and a call to action at the right,
// highlighted under the pointer. The call to action is also the row's identifier (objectName).
class OnboardingOpenAppListItem final : public QAbstractButton {
public:
    OnboardingOpenAppListItem(std::optional<QString> name, std::optional<QIcon> icon, std::optional<QString> cta,
                              std::function<void()> action, QWidget *parent = nullptr);

    bool isHovered() const { return m_hovered; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    std::function<void()> m_action;
    bool m_hovered = false;
};

}  // namespace Orthova
