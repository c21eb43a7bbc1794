#include "Orthova_for_Desktop/MenuBar/PopoverWindow.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Seams/BackgroundBlurView.h"
#include "Platform/OverlayWindows/FloatingWindow.h"
#include "Platform/OverlayWindows/TranslucentWindow.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <limits>

namespace Orthova {

namespace {
constexpr qreal popoverCornerRadius = 10;
}  // namespace

PopoverWindow::PopoverWindow()
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint),
      m_scroll(new QScrollArea(this)),
      m_heightLimit(std::numeric_limits<int>::max()) {
    // A grab that hears nothing outside would leave the popover open: a window the window
    // manager focuses closes as the user clicks or types elsewhere instead.
    if (!Platform::popupsHearOutsideInput()) {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_closesOnDeactivation = true;
        auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(escape, &QShortcut::activated, this, &QWidget::hide);
    }
    // Before the native window exists: it takes the alpha visual for the rounded corners.
    Platform::TranslucentWindow::attach(*this);
    setAttribute(Qt::WA_NoMouseReplay);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The window's fill shows through: the content scrolls over it.
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    layout->addWidget(m_scroll);
}

PopoverWindow::~PopoverWindow() = default;

void PopoverWindow::setContent(QWidget *content) {
    if (m_content)
        m_content->removeEventFilter(this);
    delete m_scroll->takeWidget();
    m_content = content;
    m_scroll->setWidget(content);
    // The scroll area fills what it is given; the window's rounded plate is the ground.
    content->setAutoFillBackground(false);
    // The window follows the content's size as its cards come and go.
    content->installEventFilter(this);
    fitContent();
}

void PopoverWindow::setHeightLimit(int limit) {
    if (limit == m_heightLimit)
        return;
    m_heightLimit = limit;
    fitContent();
}

bool PopoverWindow::holdsFocusItLost() const {
    return m_closesOnDeactivation && !isVisible() && windowHandle() && QGuiApplication::focusWindow() == windowHandle();
}

bool PopoverWindow::isScrolling() const { return m_content && m_content->height() > height(); }

void PopoverWindow::fitContent() {
    if (!m_content)
        return;
    const QSize content = m_content->size();
    if (content.height() <= m_heightLimit) {
        setFixedSize(content);
        return;
    }
    // Taller than the screen: the content scrolls, with room for the bar beside it.
    setFixedSize(content.width() + m_scroll->verticalScrollBar()->sizeHint().width(), m_heightLimit);
}

bool PopoverWindow::event(QEvent *event) {
    // A menu the popover opens takes the focus and keeps it open.
    if (m_closesOnDeactivation && event->type() == QEvent::WindowDeactivate && !QApplication::activePopupWidget())
        hide();
    return QWidget::event(event);
}

bool PopoverWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_content && event->type() == QEvent::Resize)
        fitContent();
    return QWidget::eventFilter(watched, event);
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

void PopoverWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    Q_EMIT resized();
}

void PopoverWindow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), popoverCornerRadius, popoverCornerRadius);
    painter.fillPath(shape, BackgroundBlurView::materialColor(palette()));
    painter.strokePath(shape, QPen(Assets::color(QStringLiteral("color-border-default")), 1));
}

}  // namespace Orthova

#include "moc_PopoverWindow.cpp"
