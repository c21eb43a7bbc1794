#include "Orthova_for_Desktop/MenuBar/MenuBarHintView.h"

#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/MenuBarHint.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/UIKit/Line.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QtMath>

namespace Orthova {

namespace {
constexpr qreal hintLineWidth = 2.5;
constexpr qreal hintDash = 6;
constexpr int hintIconSide = 36;
constexpr int hintBubblePadding = 6;
constexpr qreal hintBubbleRadius = 8;
constexpr int hintTextSpacing = 2;
constexpr qreal hintSubtitleOpacity = 0.8;

QPen hintLinePen() {
    QPen pen(Assets::color(QStringLiteral("ovBlueNight")), hintLineWidth, Qt::CustomDashLine, Qt::FlatCap,
             Qt::MiterJoin);
    // Qt counts dashes in pen widths.
    pen.setDashPattern({hintDash / hintLineWidth, hintDash / hintLineWidth});
    pen.setMiterLimit(10);
    return pen;
}

// The bubble's fill and its fine outline, lighter in the dark appearance.
class HintBubble : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool dark = currentAppearance() == Appearance::dark;
        const qreal outline = dark ? 1 : 0.5;
        const QRectF frame = QRectF(rect()).adjusted(outline / 2, outline / 2, -outline / 2, -outline / 2);
        QPainterPath path;
        path.addRoundedRect(frame, hintBubbleRadius, hintBubbleRadius);
        painter.fillPath(path, Assets::color(QStringLiteral("ovBlueNight")));
        QColor primary = dark ? QColor(Qt::white) : QColor(Qt::black);
        primary.setAlphaF(dark ? 0.3 : 0.2);
        painter.strokePath(path, QPen(primary, outline));
    }
};
}  // namespace

MenuBarHintView::MenuBarHintView(MenuBarHint &hint, QWidget *parent) : QWidget(parent), m_hint(hint) {
    setFixedWidth(hintWidth);
    setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QBoxLayout(QBoxLayout::TopToBottom, this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The line is placed by hand: its distance from the left edge is the model's.
    m_lineRow = new QWidget;
    m_lineRow->setFixedHeight(lineHeight);
    m_line = new LineView(Line::Direction::vertical, hintLinePen(), m_lineRow);
    m_line->setFixedSize(qCeil(hintLineWidth), lineHeight);
    column->addWidget(m_lineRow);

    m_bubble = new HintBubble;
    auto *bubbleRow = new QHBoxLayout(m_bubble);
    bubbleRow->setContentsMargins(hintBubblePadding, hintBubblePadding, hintBubblePadding, hintBubblePadding);
    m_content = new QWidget;
    m_content->setCursor(Qt::PointingHandCursor);
    m_content->installEventFilter(this);
    auto *contentRow = new QHBoxLayout(m_content);
    contentRow->setContentsMargins(0, 0, 0, 0);
    m_icon = new QLabel;
    m_icon->setFixedWidth(hintIconSide);
    m_icon->setAlignment(Qt::AlignTop);
    contentRow->addWidget(m_icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(hintTextSpacing);
    m_title = new QLabel;
    m_title->setFont(Font::semiBold13());
    m_subtitle = new QLabel;
    m_subtitle->setFont(Font::regular13());
    QColor subtitleColor(Qt::white);
    subtitleColor.setAlphaF(hintSubtitleOpacity);
    for (auto [label, color] : {std::pair{m_title, QColor(Qt::white)}, std::pair{m_subtitle, subtitleColor}}) {
        // Application and browser names are part of these texts: never rich text.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("color: %1").arg(color.name(QColor::HexArgb)));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(label);
    }
    texts->addStretch();
    auto *textBox = new QWidget;
    textBox->setMinimumHeight(hintIconSide);
    textBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    textBox->setLayout(texts);
    contentRow->addWidget(textBox, 1);
    bubbleRow->addWidget(m_content, 1, Qt::AlignTop);

    m_close = new QToolButton;
    m_close->setObjectName(QStringLiteral("MenuBarHintCloseButton"));
    m_close->setAutoRaise(true);
    m_close->setText(QStringLiteral("\u2715"));
    m_close->setFont(Font::regular11());
    m_close->setStyleSheet(QStringLiteral("QToolButton { color: white; padding: 4px; border: none; }"));
    connect(m_close, &QToolButton::clicked, this, [this] { handleClose(); });
    bubbleRow->addWidget(m_close, 0, Qt::AlignTop);
    column->addWidget(m_bubble);

    for (Platform::Published<QString> *text : {&m_hint.title, &m_hint.subtitle})
        text->subscribe(this, [this](const QString &) { refresh(); });
    m_hint.lineOffsetX.subscribe(this, [this](qreal) { refresh(); });
    m_hint.icon.subscribe(this, [this](const std::optional<QIcon> &) { refresh(); });
    refresh();
}

int MenuBarHintView::lineX() const { return lineInset + qRound(m_hint.lineOffsetX.value()); }

void MenuBarHintView::setPointsDown(bool pointsDown) {
    if (pointsDown == m_pointsDown)
        return;
    m_pointsDown = pointsDown;
    static_cast<QBoxLayout *>(layout())->setDirection(pointsDown ? QBoxLayout::BottomToTop : QBoxLayout::TopToBottom);
    // At once, not at the next turn: the panel may already show.
    layout()->activate();
}

void MenuBarHintView::refresh() {
    m_title->setText(m_hint.title.value());
    m_subtitle->setText(m_hint.subtitle.value());
    m_subtitle->setVisible(!m_hint.subtitle.value().isEmpty());
    const qreal ratio = devicePixelRatioF();
    const QPixmap icon = m_hint.icon.value() ? m_hint.icon.value()->pixmap(QSize(hintIconSide, hintIconSide), ratio)
                                             : Assets::pixmap(Images::systemSymbol(QStringLiteral("Orthova")),
                                                              QSize(hintIconSide, hintIconSide), ratio);
    m_icon->setPixmap(icon);
    m_line->move(lineX(), 0);
    updateGeometry();
}

void MenuBarHintView::handleTap() {
    if (!m_hint.clickAction)
        return;
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::clicked_hint, TrackerContext::menu_bar_hint, false,
                                           Tracker::EventType::user,
                                           focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt);
    (*m_hint.clickAction)();
}

void MenuBarHintView::handleClose() {
    if (!m_hint.closeAction)
        return;
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::closed_hint, TrackerContext::menu_bar_hint, false,
                                           Tracker::EventType::user, std::nullopt, {},
                                           {{QStringLiteral("tracking_id"), m_hint.trackingId.value()}});
    (*m_hint.closeAction)();
}

bool MenuBarHintView::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_content && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        handleTap();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace Orthova
