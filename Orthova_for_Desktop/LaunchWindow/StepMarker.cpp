#include "Orthova_for_Desktop/LaunchWindow/StepMarker.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"

#include <QPainter>

namespace Orthova {

StepMarker::StepMarker(LaunchSetupStepState state, QWidget *parent) : QWidget(parent), m_state(state) {
    setFixedSize(sizeHint());
}

QString StepMarker::outerColorName() const {
    return m_state == LaunchSetupStepState::future ? QStringLiteral("color-border-default")
                                                   : QStringLiteral("color-icon-selected");
}

void StepMarker::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF circle(rect());
    painter.setBrush(Assets::color(outerColorName()));
    painter.drawEllipse(circle);
    if (m_state == LaunchSetupStepState::completed) {
        painter.drawPixmap(rect(), Assets::templatePixmap(Images::iconCheck(), size(), devicePixelRatioF(), Qt::white));
        return;
    }
    painter.setBrush(Assets::color(QStringLiteral("color-bgnd-default")));
    painter.drawEllipse(circle.adjusted(4, 4, -4, -4));
}

}  // namespace Orthova
