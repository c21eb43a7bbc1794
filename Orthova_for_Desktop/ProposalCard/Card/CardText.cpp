#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"

#include "Orthova_for_Desktop/Assets/Assets.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace Orthova {

CardText::CardText(QString text, Style style, QWidget *parent)
    : QWidget(parent), m_text(std::move(text)), m_style(std::move(style)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(m_style.font);
    // A wrapped text's height comes from its width, so it must not be held at its hint's.
    QSizePolicy policy(QSizePolicy::Preferred, m_style.wraps ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    policy.setHeightForWidth(m_style.wraps);
    setSizePolicy(policy);
    setMaximumWidth(m_style.maxWidth);
}

void CardText::setText(QString text) {
    if (text == m_text)
        return;
    m_text = std::move(text);
    m_measuredWidth = -1;
    updateGeometry();
    update();
}

void CardText::setHighlights(QList<QTextLayout::FormatRange> ranges, QString colorName) {
    m_highlights = std::move(ranges);
    m_highlightColorName = std::move(colorName);
    update();
}

QString CardText::laidOutText() const {
    // A text layout breaks lines only at line separators.
    QString text = m_text;
    return text.replace(QLatin1Char('\n'), QChar::LineSeparator);
}

int CardText::naturalWidth() const {
    const QFontMetricsF metrics(m_style.font);
    qreal widest = 0;
    for (const QStringView line : QStringView(m_text).split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line.toString()));
    return int(std::ceil(widest));
}

QSize CardText::sizeHint() const {
    const int width = std::min(naturalWidth(), m_style.maxWidth);
    return {width, m_style.wraps ? heightForWidth(width) : QFontMetrics(m_style.font).height()};
}

QSize CardText::minimumSizeHint() const {
    const QFontMetrics metrics(m_style.font);
    const int width = std::min(metrics.horizontalAdvance(QStringLiteral("…")), m_style.maxWidth);
    // A wrapped text's height follows its width through heightForWidth; a narrow minimum
    // would make every character a line.
    return {width, metrics.height()};
}

void CardText::layOut(QTextLayout &layout, int width) const {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(m_style.centred ? Qt::AlignHCenter : Qt::AlignLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    const qreal leading = QFontMetricsF(m_style.font).leading();
    qreal y = 0;
    while (m_style.maxLines == 0 || layout.lineCount() < m_style.maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height() + leading;
    }
    layout.endLayout();
}

int CardText::lineCount(int width) const {
    if (!m_style.wraps)
        return 1;
    QTextLayout layout(laidOutText(), m_style.font);
    layOut(layout, width);
    return layout.lineCount();
}

int CardText::heightForWidth(int width) const {
    if (!m_style.wraps)
        return QFontMetrics(m_style.font).height();
    // Layouts ask for the same width several times in one pass.
    width = std::min(width, m_style.maxWidth);
    if (width == m_measuredWidth)
        return m_measuredHeight;
    QTextLayout layout(laidOutText(), m_style.font);
    layOut(layout, width);
    int height = QFontMetrics(m_style.font).height();
    if (layout.lineCount() > 0) {
        const QTextLine last = layout.lineAt(layout.lineCount() - 1);
        height = int(std::ceil(last.y() + last.height()));
    }
    m_measuredWidth = width;
    m_measuredHeight = height;
    return height;
}

void CardText::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(Assets::color(m_style.colorName));
    painter.setFont(m_style.font);
    if (!m_style.wraps) {
        const QString shown = QFontMetrics(m_style.font).elidedText(m_text, Qt::ElideRight, width());
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        return;
    }
    QTextLayout layout(laidOutText(), m_style.font);
    QList<QTextLayout::FormatRange> highlights = m_highlights;
    if (!highlights.isEmpty()) {
        const QColor colour = Assets::color(m_highlightColorName);
        for (QTextLayout::FormatRange &range : highlights)
            range.format.setForeground(colour);
    }
    layout.setFormats(highlights);
    layOut(layout, width());
    layout.draw(&painter, QPointF(0, 0));
}

}  // namespace Orthova

#include "moc_CardText.cpp"
