#include "Platform/StatusItem/Window/WindowStatusItem.h"

#include "Platform/OverlayWindows/FloatingWindow.h"
#include "Platform/OverlayWindows/X11WindowStates.h"
#include "Platform/Screens/ScreenSource.h"

#include <QMouseEvent>
#include <QPainter>

namespace Platform {

class WindowStatusItem::Button final : public QWidget {
public:
    explicit Button(WindowStatusItem &item) : m_item(item) {}

    QImage image;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        if (!image.isNull()) {
            const QSizeF size = QSizeF(image.size()) / image.devicePixelRatio();
            painter.drawImage(QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size),
                              image);
        }
    }

    void mousePressEvent(QMouseEvent *event) override {
        if (event->button() == Qt::LeftButton)
            Q_EMIT m_item.activated(event->globalPosition().toPoint());
    }

private:
    WindowStatusItem &m_item;
};

WindowStatusItem::WindowStatusItem() : m_button(std::make_unique<Button>(*this)) {
    m_button->setFixedSize(side, side);
    makeFloatingWindow(*m_button, false);
    showOnAllDesktops(*m_button->windowHandle());
    place();
    connect(ScreenSource::shared().get(), &ScreenSource::screensChanged, this, [this] { place(); });
}

WindowStatusItem::~WindowStatusItem() = default;

QWidget &WindowStatusItem::button() { return *m_button; }

QWidget *WindowStatusItem::view() { return m_button.get(); }

void WindowStatusItem::place() {
    const std::optional<ScreenDescription> primary = ScreenSource::shared()->primary();
    if (!primary)
        return;
    const QRect available = primary->availableGeometry.isEmpty() ? primary->geometry : primary->availableGeometry;
    m_button->move(available.right() + 1 - side, available.top());
}

void WindowStatusItem::setImage(const QImage &image) {
    m_button->image = image;
    m_button->update();
}

void WindowStatusItem::setToolTip(const QString &toolTip) { m_button->setToolTip(toolTip); }

void WindowStatusItem::setAccessibility(const StatusItemAccessibility &accessibility) {
    m_button->setWindowTitle(accessibility.title);
    m_button->setObjectName(accessibility.identifier);
    m_button->setAccessibleName(accessibility.accessibleName());
    m_button->setAccessibleDescription(accessibility.value);
}

void WindowStatusItem::setVisible(bool visible) { m_button->setVisible(visible); }

bool WindowStatusItem::isVisible() const { return m_button->isVisible(); }

std::optional<QRect> WindowStatusItem::geometry() const {
    if (!m_button->isVisible())
        return std::nullopt;
    // Frameless, so its frame is its geometry. Qt's frame geometry can stay wrong: it may read
    // the margins from the manager's frame window before that has its size.
    return m_button->geometry();
}

qreal WindowStatusItem::devicePixelRatio() const { return m_button->devicePixelRatioF(); }

}  // namespace Platform

#include "moc_WindowStatusItem.cpp"
