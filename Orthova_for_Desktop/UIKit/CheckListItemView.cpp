#include "Orthova_for_Desktop/UIKit/CheckListItemView.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace Orthova {

CheckListItemView::CheckListItemView(const QString &text, QWidget *parent)
    : QWidget(parent), m_label(new QLabel(text, this)) {
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    m_label->setFont(Font::regular14());
    auto *row = new QHBoxLayout(this);
    // The icon is painted in the left margin, top-aligned.
    row->setContentsMargins(iconSide + spacing, 0, 0, 0);
    row->addWidget(m_label, 1, Qt::AlignTop);
}

QString CheckListItemView::text() const { return m_label->text(); }

void CheckListItemView::paintEvent(QPaintEvent *) {
    // The label draws itself after this, in the colour of the current appearance.
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, Assets::color(Colors::textDefault()));
    m_label->setPalette(palette);

    QPainter painter(this);
    const QPixmap icon = Assets::templatePixmap(Images::iconCheckCircle(), QSize(iconSide, iconSide),
                                                devicePixelRatioF(), Assets::color(Colors::iconSelected()));
    painter.drawPixmap(0, 0, icon);
}

}  // namespace Orthova

#include "moc_CheckListItemView.cpp"
