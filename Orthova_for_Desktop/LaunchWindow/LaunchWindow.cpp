#include "Orthova_for_Desktop/LaunchWindow/LaunchWindow.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchView.h"
#include "Platform/Screens/KeepOnScreen.h"

#include <QCloseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace Orthova {

LaunchWindow::LaunchWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The size follows the content; the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Platform::keepOnScreen(*this);
}

void LaunchWindow::setLaunchView(LaunchView *view) {
    m_view = view;
    layout()->addWidget(view);
}

void LaunchWindow::closeEvent(QCloseEvent *event) {
    if (onWillClose)
        onWillClose();
    QWidget::closeEvent(event);
}

// The colour is read while painting, so the window follows the appearance.
void LaunchWindow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Assets::color(QStringLiteral("color-bgnd-sunken")));
}

}  // namespace Orthova

#include "moc_LaunchWindow.cpp"
