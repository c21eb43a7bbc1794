#pragma once

#include <QWidget>

namespace Orthova {

// A horizontal one-point line in "color-border-default", read while painting, so it follows
// the appearance. Main thread.
class LaunchDivider : public QWidget {
public:
    explicit LaunchDivider(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace Orthova
