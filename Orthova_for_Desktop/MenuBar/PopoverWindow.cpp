#include "Orthova_for_Desktop/MenuBar/PopoverWindow.h"

#include "Orthova_for_Desktop/Services/BackgroundBlurView.h"

#include <QPainter>
#include <QVBoxLayout>

namespace Orthova {

PopoverWindow::PopoverWindow() : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_NoMouseReplay);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

PopoverWindow::~PopoverWindow() = default;

void PopoverWindow::setContent(QWidget *content) {
    delete m_content;
    m_content = content;
    layout()->addWidget(content);
    // The window follows the content's size as its cards come and go.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    resize(content->size());
}

void PopoverWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    shown.set(true);
}

void PopoverWindow::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    shown.set(false);
    Q_EMIT hidden();
}

void PopoverWindow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), BackgroundBlurView::materialColor(palette()));
}

}  // namespace Orthova

#include "moc_PopoverWindow.cpp"
