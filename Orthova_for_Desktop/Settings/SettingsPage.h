#pragma once

#include <QWidget>

namespace Orthova {

// A page of the settings window, on the window's ground colour of the current appearance.
class SettingsPage : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace Orthova
