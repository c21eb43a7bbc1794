#include "Orthova_for_Desktop/FloatingWidget/WidgetView.h"

#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetGeometryState.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetState.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetButton.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetButtonCheckingIndicator.h"
#include "Orthova_for_Desktop/PlayerView/PlayerView.h"
#include "Orthova_for_Desktop/Seams/MailSmartReplyController.h"
#include "Orthova_for_Desktop/Texts/TextSource.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

#include <cmath>

namespace Orthova {

namespace {
// A spring of response 0.24 s and damping fraction 0.7, over the animation's duration.
constexpr double widgetSpringResponse = 0.24;
constexpr double widgetSpringDamping = 0.7;
constexpr int widgetSpringMilliseconds = 480;

qreal widgetSpring(qreal progress) {
    const double omega = 2 * M_PI / widgetSpringResponse;
    const double decay = widgetSpringDamping * omega;
    const double damped = omega * std::sqrt(1 - widgetSpringDamping * widgetSpringDamping);
    const double t = progress * widgetSpringMilliseconds / 1000.0;
    if (progress >= 1)
        return 1;
    return 1 - std::exp(-decay * t) * (std::cos(damped * t) + decay / damped * std::sin(damped * t));
}

void paintWidgetPlate(QPainter &painter, const QRectF &plate) {
    // A soft shadow of black at 20 %, about 4 points wide, all round.
    painter.setPen(Qt::NoPen);
    for (int ring = WidgetView::plateShadow; ring >= 1; --ring) {
        QColor shadow(Qt::black);
        shadow.setAlphaF(0.2 / WidgetView::plateShadow);
        const QRectF grown = plate.adjusted(-ring, -ring, ring, ring);
        painter.setBrush(shadow);
        painter.drawRoundedRect(grown, 12 + ring, 12 + ring);
    }
    painter.setBrush(Assets::color(Colors::bgndDefault()));
    painter.drawRoundedRect(plate, 12, 12);
}
}  // namespace

WidgetView::WidgetView(std::shared_ptr<WidgetState> state, std::shared_ptr<WidgetGeometryState> geometry,
                       std::shared_ptr<MailSmartReplyController> smartReply, QWidget *parent)
    : QWidget(parent),
      m_state(std::move(state)),
      m_geometry(std::move(geometry)),
      m_smartReplyController(std::move(smartReply)),
      m_actions(m_state),
      m_settings(new WidgetButton(
          Rounding::leading, Images::iconSettings(), [this] { m_actions.openSettings(); }, this)),
      m_paraphrasing(new WidgetButton(
          Rounding::leading, Images::iconParaphraserButton(), [this] { m_actions.openParaphrasing(); }, this)),
      m_indicator(new WidgetButtonCheckingIndicator(
          Rounding::trailing, [this] { m_actions.toggleAssistant(); }, [] {}, this)),
      m_hoverAnimation(new QPropertyAnimation(this, "hoverProgress", this)) {
    setObjectName(QStringLiteral("WidgetView"));
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    m_indicator->setObjectName(QStringLiteral("widget_state_button"));
    m_settings->hide();
    m_hoverAnimation->setDuration(widgetSpringMilliseconds);
    QEasingCurve spring;
    spring.setCustomType(&widgetSpring);
    m_hoverAnimation->setEasingCurve(spring);
    m_state->isParaphrasingAvailable.subscribe(this, [this](bool available) { m_paraphrasing->setEnabled(available); });
    m_smartReplyController->featureAvailability.subscribe(
        this, [this](MailSmartReplyController::FeatureAvailability availability) {
            showSmartReply(availability == MailSmartReplyController::FeatureAvailability::active);
        });
    layOutButtons();
}

WidgetView::~WidgetView() = default;

QSize WidgetView::sizeHint() const { return QSize(hoveredRowWidth + 2 * margin, rowHeight + 2 * margin); }

QRect WidgetView::rowRect() const {
    const int width = m_isHovered ? hoveredRowWidth : restingRowWidth;
    const int right = margin + hoveredRowWidth;
    return QRect(right - width, margin, width, rowHeight);
}

void WidgetView::setHovered(bool hovered) {
    if (m_isHovered == hovered)
        return;
    m_isHovered = hovered;
    m_hoverAnimation->stop();
    m_hoverAnimation->setStartValue(m_hoverProgress);
    m_hoverAnimation->setEndValue(hovered ? 1.0 : 0.0);
    if (isVisible())
        m_hoverAnimation->start();
    else
        setHoverProgress(hovered ? 1.0 : 0.0);
    layOutButtons();
}

void WidgetView::setHoverProgress(qreal progress) {
    m_hoverProgress = progress;
    update();
}

QRectF WidgetView::plateRect() const {
    const qreal width = restingRowWidth + (hoveredRowWidth - restingRowWidth) * m_hoverProgress;
    const qreal right = margin + hoveredRowWidth;
    return QRectF(right - width, margin, width, rowHeight);
}

void WidgetView::showSmartReply(bool active) {
    if (active == (m_smartReply != nullptr))
        return;
    if (active) {
        const bool dark = currentAppearance() == Appearance::dark;
        auto *video =
            new PlayerView(dark ? QStringLiteral("mail_reply_icon_dark") : QStringLiteral("mail_reply_icon_light"),
                           QStringLiteral("mov"));
        m_smartReply = new WidgetButton(
            Rounding::leading, video, [this] { m_actions.openSmartReply(); }, this);
        m_smartReply->setAccessibleName(localizedLabel(QStringLiteral("mail_reply_icon")));
    } else {
        delete m_smartReply;
        m_smartReply = nullptr;
    }
    layOutButtons();
}

void WidgetView::layOutButtons() {
    const int left = margin;
    const int top = margin;
    m_settings->setVisible(m_isHovered);
    m_settings->move(left, top);
    WidgetButton *middle = m_smartReply ? m_smartReply : m_paraphrasing;
    m_paraphrasing->setVisible(middle == m_paraphrasing);
    middle->setRounding(m_isHovered ? Rounding::none : Rounding::leading);
    middle->move(left + WidgetButton::size, top);
    if (m_smartReply)
        m_smartReply->show();
    m_indicator->move(left + 2 * WidgetButton::size, top - WidgetButtonCheckingIndicator::overflow);
    m_indicator->raise();
    update();
    reportSize();
}

void WidgetView::reportSize() {
    const QSizeF size = rowRect().size();
    Platform::queueOn(this, [geometry = m_geometry, size] { geometry->updateWidgetSize(size); });
}

void WidgetView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintWidgetPlate(painter, plateRect());
}

void WidgetView::mouseMoveEvent(QMouseEvent *event) {
    setHovered(rowRect().contains(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void WidgetView::leaveEvent(QEvent *event) {
    setHovered(false);
    QWidget::leaveEvent(event);
}

}  // namespace Orthova

#include "moc_WidgetView.cpp"
