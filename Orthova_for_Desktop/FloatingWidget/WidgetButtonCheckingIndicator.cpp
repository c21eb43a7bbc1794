#include "Orthova_for_Desktop/FloatingWidget/WidgetButtonCheckingIndicator.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/FloatingWidget/impl/WidgetRoundedShape.h"
#include "Orthova_for_Desktop/Texts/TextSource.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QConicalGradient>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <QVariantAnimation>

#include <cmath>

namespace Orthova {

namespace {
constexpr auto indicatorFrameInterval = std::chrono::microseconds(33333);
constexpr double indicatorTurnSeconds = 0.6;
constexpr int indicatorDotScaleMilliseconds = 400;
// 2001-01-01T00:00:00Z since the Unix epoch.
constexpr std::chrono::seconds indicatorReferenceDate(978307200);

QColor indicatorFill(CheckingIndicatorViewModel::IndicationStyle style) {
    using Style = CheckingIndicatorViewModel::IndicationStyle;
    switch (style) {
    case Style::grammar:
        return Assets::color(Colors::accent1Default());
    case Style::recommendations:
        return Assets::color(Colors::accent4Default());
    case Style::brandIcon:
    case Style::disabled:
        break;
    }
    return Assets::color(Colors::brandDefault());
}

const QConicalGradient &indicatorTrail() {
    // A pale trail that brightens towards its head, built once.
    static const QConicalGradient trail = [] {
        QConicalGradient gradient;
        const auto white = [](qreal alpha) {
            QColor color(Qt::white);
            color.setAlphaF(alpha);
            return color;
        };
        gradient.setColorAt(0, white(0.05));
        gradient.setColorAt(0.3, white(0.09));
        gradient.setColorAt(0.6, white(0.1));
        gradient.setColorAt(1.0, white(0.5));
        return gradient;
    }();
    return trail;
}

void paintIndicatorCount(QPainter &painter, const QRectF &square, std::int64_t count, const QColor &color) {
    painter.setPen(color);
    if (count >= 100) {
        painter.setFont(Font::regular16());
        painter.drawText(square, Qt::AlignCenter, localizedLabel(QStringLiteral("∞")));
        return;
    }
    // Digits of equal width: each drawn centred in a cell as wide as the widest digit.
    painter.setFont(Font::semiBold12());
    const QFontMetricsF metrics(Font::semiBold12());
    const QString digits = count < 1 ? QStringLiteral(" ") : QString::number(count);
    qreal cell = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        cell = std::max(cell, metrics.horizontalAdvance(QLatin1Char(digit)));
    qreal x = square.center().x() - cell * digits.size() / 2;
    for (const QChar digit : digits) {
        painter.drawText(QRectF(x, square.top(), cell, square.height()), Qt::AlignCenter, QString(digit));
        x += cell;
    }
}

QImage indicatorGreyscale(QImage image) {
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return image;
}
}  // namespace

WidgetButtonCheckingIndicator::WidgetButtonCheckingIndicator(WidgetRounding rounding, std::function<void()> action,
                                                             std::function<void()> doubleClickAction, QWidget *parent)
    : QAbstractButton(parent),
      m_rounding(rounding),
      m_action(std::move(action)),
      m_doubleClickAction(std::move(doubleClickAction)),
      m_model(new CheckingIndicatorViewModel(this)),
      m_tap(
          this, [this] { click(); },
          [this] {
              if (isEnabled() && m_doubleClickAction)
                  m_doubleClickAction();
          }),
      m_dotAnimation(new QVariantAnimation(this)) {
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::NoFocus);
    // Moves go on to the widget view, which widens the plate under the pointer.
    setMouseTracking(true);
    m_dotAnimation->setDuration(indicatorDotScaleMilliseconds);
    m_dotAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_dotAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_dotScale = value.toReal();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (isEnabled() && m_action)
            m_action();
    });
    m_model->uiState.subscribe(this, [this](const State &state) { display(state); });
}

WidgetButtonCheckingIndicator::~WidgetButtonCheckingIndicator() { stopFrames(); }

double WidgetButtonCheckingIndicator::progressAngle(std::chrono::system_clock::time_point wallTime) {
    const auto sinceReference = wallTime - std::chrono::system_clock::time_point(indicatorReferenceDate);
    const double seconds = std::chrono::duration<double>(sinceReference).count();
    double phase = std::fmod(seconds, indicatorTurnSeconds) / indicatorTurnSeconds;
    if (phase < 0)
        phase += 1;
    return phase * 360;
}

QImage WidgetButtonCheckingIndicator::render(const State &state, WidgetRounding rounding, double angle, qreal dotScale,
                                             qreal devicePixelRatio) {
    QImage image(QSize(side + overflow, side + overflow) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF square = squareRect();
    const QPainterPath shape = widgetRoundedShape(rounding, square);
    painter.fillPath(shape, indicatorFill(state.style));
    if (state.isChecking) {
        QPainterPathStroker stroker;
        stroker.setWidth(4);
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        stroker.setMiterLimit(10);
        QConicalGradient trail = indicatorTrail();
        trail.setCenter(square.center());
        trail.setAngle(angle);
        painter.save();
        painter.setClipPath(shape);
        painter.fillPath(stroker.createStroke(shape), trail);
        painter.restore();
    }
    const QColor light = Assets::color(Colors::staticLight());
    if (state.correctionsCount <= 0) {
        QColor tint = light;
        if (state.style == Style::disabled)
            tint.setAlphaF(tint.alphaF() * 0.5);
        // 2 points of padding on the trailing side.
        const QRectF logo(square.center().x() - 8 - 1, square.center().y() - 8, 16, 16);
        painter.drawPixmap(
            logo, Assets::templatePixmap(Images::iconWidgetLogo(), QSize(16, 16), devicePixelRatio, tint), QRectF());
    } else {
        paintIndicatorCount(painter, square, state.correctionsCount, light);
    }
    if (dotScale > 0 && state.hasMoreCorrections) {
        // At the top-right corner: 9 right of and 10 above the square's centre.
        const QPointF centre = square.center() + QPointF(9, -10);
        painter.save();
        painter.translate(centre);
        painter.scale(dotScale, dotScale);
        painter.setPen(Qt::NoPen);
        painter.setBrush(light);
        painter.drawEllipse(QPointF(), 5, 5);
        painter.setBrush(Assets::color(Colors::accent4Default()));
        painter.drawEllipse(QPointF(), 4, 4);
        painter.restore();
    }
    painter.end();
    return state.style == Style::disabled ? indicatorGreyscale(std::move(image)) : image;
}

void WidgetButtonCheckingIndicator::display(const State &state) {
    const bool dotChanged = state.hasMoreCorrections != m_shown.hasMoreCorrections;
    m_shown = state;
    setAccessibleName(CheckingIndicatorViewModel::accessibilityText(state));
    if (dotChanged) {
        m_dotAnimation->stop();
        m_dotAnimation->setStartValue(m_dotScale);
        m_dotAnimation->setEndValue(state.hasMoreCorrections ? 1.0 : 0.0);
        if (isVisible())
            m_dotAnimation->start();
        else
            m_dotScale = state.hasMoreCorrections ? 1.0 : 0.0;
    }
    updateFrames();
    update();
}

void WidgetButtonCheckingIndicator::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const double angle = progressAngle(Platform::TaskClock::shared()->wallNow());
    painter.drawImage(QPointF(0, 0), render(m_shown, m_rounding, angle, m_dotScale, devicePixelRatioF()));
}

void WidgetButtonCheckingIndicator::mousePressEvent(QMouseEvent *event) {
    m_tap.press(*event);
    event->accept();
}

void WidgetButtonCheckingIndicator::mouseDoubleClickEvent(QMouseEvent *event) {
    m_tap.doubleClick(*event);
    event->accept();
}

void WidgetButtonCheckingIndicator::mouseReleaseEvent(QMouseEvent *event) {
    m_tap.release(*event);
    event->accept();
}

bool WidgetButtonCheckingIndicator::hitButton(const QPoint &position) const { return squareRect().contains(position); }

void WidgetButtonCheckingIndicator::showEvent(QShowEvent *event) {
    QAbstractButton::showEvent(event);
    updateFrames();
}

void WidgetButtonCheckingIndicator::hideEvent(QHideEvent *event) {
    QAbstractButton::hideEvent(event);
    updateFrames();
}

void WidgetButtonCheckingIndicator::updateFrames() {
    if (m_shown.isChecking && isVisible()) {
        if (!m_frame)
            scheduleFrame();
    } else {
        stopFrames();
    }
}

void WidgetButtonCheckingIndicator::scheduleFrame() {
    m_frameClock = Platform::TaskClock::shared();
    m_frame = m_frameClock->schedule(indicatorFrameInterval, this, [this] {
        m_frame.reset();
        update();
        updateFrames();
    });
}

void WidgetButtonCheckingIndicator::stopFrames() {
    // The clock that scheduled the frame: at exit the slot may be gone before the view.
    if (m_frame)
        m_frameClock->cancel(*m_frame);
    m_frame.reset();
}

}  // namespace Orthova

#include "moc_WidgetButtonCheckingIndicator.cpp"
