#include "Orthova_for_Desktop/UIKit/ContentWithHeaderFooterLayout.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"

#include <QPainter>
#include <QVBoxLayout>

namespace Orthova {

ContentWithHeaderFooterLayout::ContentWithHeaderFooterLayout(QWidget *content, QWidget *header, QWidget *footer,
                                                             std::optional<ColorResource> backgroundColor,
                                                             QWidget *parent)
    : QWidget(parent), m_background(backgroundColor.value_or(Colors::bgndDefault())) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QWidget *part : {header, content, footer}) {
        if (!part)
            continue;
        // A part that wants the whole width gets it; any other sits in the middle.
        const bool widens = part->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
        column->addWidget(part, 0, widens ? Qt::Alignment() : Qt::AlignHCenter);
    }
}

void ContentWithHeaderFooterLayout::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(rect(), Assets::color(m_background));
}

}  // namespace Orthova

#include "moc_ContentWithHeaderFooterLayout.cpp"
