#include "Orthova_for_Desktop/LaunchWindow/StepConnector.h"

#include "Orthova_for_Desktop/Assets/Assets.h"

#include <QPainter>

namespace Orthova {

StepConnector::StepConnector(bool isFinished, QWidget *parent) : QWidget(parent), m_isFinished(isFinished) {
    setFixedHeight(4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString StepConnector::colorName() const {
    return m_isFinished ? QStringLiteral("color-icon-selected") : QStringLiteral("color-border-default");
}

void StepConnector::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), Assets::color(colorName())); }

}  // namespace Orthova
