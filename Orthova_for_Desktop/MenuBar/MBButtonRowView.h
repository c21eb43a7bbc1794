#pragma once

#include "Orthova_for_Desktop/Assets/ImageResource.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace Orthova {

// A row of a popover card: an icon and a label shown as it stands (also the row's accessible
// name), which runs its action on a click anywhere on it. No background or padding of its
// own. Main thread.
class MBButtonRowView : public QWidget {
public:
    MBButtonRowView(ImageResource icon, QString label, std::function<void()> action, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_label;
    std::function<void()> m_action;
    bool m_pressed = false;
};

}  // namespace Orthova
