#include "ClipScene.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/UIKit/CheckListItemView.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/UIKit/TemplateSymbol.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Orthova::OnboardingClip {

namespace {
// The moments of the clip, in seconds.
constexpr qreal pointerLeaves = 0.4;
constexpr qreal pointerArrives = 1.5;
constexpr qreal pressStarts = 1.7;
constexpr qreal pressEnds = 1.9;
constexpr qreal switchEnds = 2.3;
constexpr qreal statusEnds = 2.7;
constexpr qreal pointerRests = 3.4;
constexpr qreal clipLength = 5.0;
constexpr qreal fadeLength = 0.6;
constexpr qreal ringLength = 0.5;

// 0 before start, 1 after end, eased in and out between.
qreal clipEase(qreal seconds, qreal start, qreal end) {
    const qreal t = std::clamp((seconds - start) / (end - start), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

QPointF clipMix(QPointF from, QPointF to, qreal t) { return from + (to - from) * t; }

QColor clipMix(const QColor &from, const QColor &to, qreal t) {
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t);
}

// The rounded card on the page's ground colour.
class ClipCard final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter.fillPath(shape, Assets::color(QStringLiteral("color-bgnd-default")));
        painter.setPen(QPen(Assets::color(QStringLiteral("color-border-default")), 1));
        painter.drawPath(shape);
    }
};

// An arrow pointer with its tip at tip, black on a white outline.
void paintClipPointer(QPainter &painter, QPointF tip) {
    static const QPolygonF arrow({{0, 0}, {0, 17}, {4.2, 13.2}, {7, 19.5}, {9.6, 18.4}, {6.9, 12.3}, {12.2, 12.3}});
    painter.save();
    painter.translate(tip);
    painter.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::black);
    painter.drawPolygon(arrow);
    painter.restore();
}
}  // namespace

AccessibilitySwitch::AccessibilitySwitch(QWidget *parent) : QWidget(parent) { setFixedSize(36, 20); }

void AccessibilitySwitch::setProgress(qreal progress) {
    m_progress = progress;
    update();
}

void AccessibilitySwitch::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(clipMix(Assets::color(QStringLiteral("color-border-default")),
                             Assets::color(QStringLiteral("color-brand-default")), m_progress));
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal knob = track.height() - 4;
    const qreal x = track.left() + 2 + (track.width() - knob - 4) * m_progress;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

ClipScene::ClipScene() {
    setFixedSize(clipSize);
    m_card = new ClipCard(this);
    m_card->setFixedWidth(300);
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(12);

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new TemplateSymbol(Images::systemSymbol(QStringLiteral("switch.2")), QSize(20, 20),
                                      QStringLiteral("color-text-default")));
    row->addWidget(new AssetColorLabel(QStringLiteral("Desktop accessibility"), Font::semiBold14(),
                                       QStringLiteral("color-text-default")));
    row->addStretch(1);
    m_switch = new AccessibilitySwitch;
    row->addWidget(m_switch);
    column->addLayout(row);

    m_button = new KitButton(SecondaryButton{}, LocalizedText::OnboardingChecklistStep1SecondaryButton());
    column->addWidget(m_button, 0, Qt::AlignLeft);

    m_status = new CheckListItemView(QStringLiteral("Accessibility is on"));
    m_statusOpacity = new QGraphicsOpacityEffect(m_status);
    m_status->setGraphicsEffect(m_statusOpacity);
    column->addWidget(m_status);

    m_card->adjustSize();
    m_card->move((width() - m_card->width()) / 2, (height() - m_card->height()) / 2);
}

int ClipScene::frameCount() const { return qRound(clipLength * framesPerSecond); }

QPointF ClipScene::pointerAt(qreal seconds) const {
    const QPointF start(width() - 56, height() - 34);
    const QPointF onButton = QPointF(m_button->mapTo(this, m_button->rect().center())) + QPointF(10, 2);
    const QPointF rest = onButton + QPointF(70, 34);
    if (seconds < pressEnds)
        return clipMix(start, onButton, clipEase(seconds, pointerLeaves, pointerArrives));
    return clipMix(onButton, rest, clipEase(seconds, statusEnds, pointerRests));
}

void ClipScene::setTime(qreal seconds) {
    const QPointF pointer = pointerAt(seconds);
    const bool over = m_button->rect().contains(m_button->mapFrom(this, pointer.toPoint()));
    if (over != m_hovered) {
        m_hovered = over;
        if (over) {
            QEnterEvent enter(pointer, pointer, pointer);
            QCoreApplication::sendEvent(m_button, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(m_button, &leave);
        }
    }
    m_button->setDown(seconds >= pressStarts && seconds < pressEnds);
    m_switch->setProgress(clipEase(seconds, pressEnds, switchEnds));
    m_statusOpacity->setOpacity(clipEase(seconds, switchEnds, statusEnds));
}

QImage ClipScene::frame(qreal seconds) {
    const auto draw = [this](qreal at) {
        setTime(at);
        QImage image(clipSize * clipScale, QImage::Format_RGB32);
        image.setDevicePixelRatio(clipScale);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(QRectF(QPointF(), QSizeF(clipSize)), Assets::color(QStringLiteral("color-brand-default")));
        m_card->render(&painter, m_card->pos());
        if (at >= pressStarts && at < pressStarts + ringLength) {
            const qreal grown = (at - pressStarts) / ringLength;
            QColor ring = Assets::color(QStringLiteral("color-brand-default"));
            ring.setAlphaF(0.6 * (1 - grown));
            painter.setPen(QPen(ring, 3));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(pointerAt(at), 6 + 18 * grown, 6 + 18 * grown);
        }
        paintClipPointer(painter, pointerAt(at));
        return image;
    };
    const qreal fadeStarts = clipLength - fadeLength;
    if (seconds < fadeStarts)
        return draw(seconds);
    // The end fades into the first frame.
    const QImage first = draw(0);
    QImage image = draw(seconds);
    QPainter painter(&image);
    painter.setOpacity(clipEase(seconds, fadeStarts, clipLength));
    painter.drawImage(QPointF(), first);
    return image;
}

}  // namespace Orthova::OnboardingClip
