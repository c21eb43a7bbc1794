#include "Orthova_for_Desktop/UIKit/ShimmerViewContainer.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace Orthova {

using namespace Platform;
using namespace std::chrono_literals;

namespace {
// About 30 frames a second.
constexpr auto shimmerFrameInterval = 33ms;
// 2001-01-01T00:00:00Z in seconds of the Unix epoch.
constexpr std::chrono::seconds shimmerReferenceDate{978307200};
}  // namespace

ShimmerViewContainer::ShimmerViewContainer(QWidget *content, ShimmerEffect effect, Seconds duration, qreal width,
                                           qreal minOpacity)
    : QGraphicsEffect(content),
      m_content(content),
      m_effect(std::move(effect)),
      m_duration(duration),
      m_width(float(width)),
      m_minOpacity(float(minOpacity)) {
    content->installEventFilter(this);
    content->setGraphicsEffect(this);
    if (content->isVisible())
        scheduleFrame();
}

ShimmerViewContainer::~ShimmerViewContainer() { stopFrames(); }

float ShimmerViewContainer::shimmer(QPointF position, QRectF bounds, float phase, float width, float minOpacity) {
    // The band's centre runs from a band's width before the left edge to one past the right.
    const double travel = bounds.width() + 2.0 * width;
    const double centre = bounds.left() - width + phase * travel;
    const double distance = std::abs(position.x() - centre);
    const double core = width / 4.0;
    const double edge = width / 2.0;
    if (distance <= core)
        return 1;
    if (distance >= edge)
        return minOpacity;
    const double t = (distance - core) / (edge - core);
    const double smooth = t * t * (3 - 2 * t);
    return float(1.0 - smooth * (1.0 - minOpacity));
}

double ShimmerViewContainer::phaseAt(std::chrono::system_clock::time_point wallTime, Seconds duration) {
    if (duration <= Seconds::zero())
        return 0;
    const Seconds sinceReference = wallTime.time_since_epoch() - shimmerReferenceDate;
    const double phase = std::fmod(sinceReference.count(), duration.count()) / duration.count();
    return phase < 0 ? phase + 1 : phase;
}

double ShimmerViewContainer::phase() const { return phaseAt(TaskClock::shared()->wallNow(), m_duration); }

QImage ShimmerViewContainer::shimmered(const QImage &source, double phase) const {
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal ratio = image.devicePixelRatio();
    const QRectF bounds(0, 0, image.width() / ratio, image.height() / ratio);
    // The band runs across x only in the built-in effect, but any effect may vary by pixel.
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            if (qAlpha(pixel) == 0)
                continue;
            const float factor =
                m_effect(QPointF((x + 0.5) / ratio, (y + 0.5) / ratio), bounds, float(phase), m_width, m_minOpacity);
            if (factor >= 1)
                continue;
            const auto scale = [factor](int channel) { return int(std::lround(channel * factor)); };
            line[x] = qRgba(scale(qRed(pixel)), scale(qGreen(pixel)), scale(qBlue(pixel)), scale(qAlpha(pixel)));
        }
    }
    return image;
}

void ShimmerViewContainer::draw(QPainter *painter) {
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull())
        return;
    const QTransform restore = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, shimmered(source.toImage(), phase()));
    painter->setWorldTransform(restore);
}

bool ShimmerViewContainer::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_content) {
        if (event->type() == QEvent::Show)
            scheduleFrame();
        else if (event->type() == QEvent::Hide)
            stopFrames();
    }
    return QGraphicsEffect::eventFilter(watched, event);
}

void ShimmerViewContainer::scheduleFrame() {
    stopFrames();
    m_frame = TaskClock::shared()->schedule(shimmerFrameInterval, this, [this] {
        m_frame.reset();
        if (!m_content->isVisible())
            return;
        update();
        scheduleFrame();
    });
}

void ShimmerViewContainer::stopFrames() {
    if (m_frame)
        TaskClock::shared()->cancel(*m_frame);
    m_frame.reset();
}

}  // namespace Orthova

#include "moc_ShimmerViewContainer.cpp"
