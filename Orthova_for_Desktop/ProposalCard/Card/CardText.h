#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <QWidget>

namespace Orthova {

// A text of the cards in a font and a named colour (read while painting, so it follows the
// appearance): one line elided at the width, or wrapped into at most maxLines lines. Never
// narrower than its width allows, never wider than maxWidth. Takes no clicks.
class CardText : public QWidget {
    Q_OBJECT

public:
    struct Style {
        QFont font;
        QString colorName;
        bool wraps = false;
        // Zero: every line.
        int maxLines = 0;
        int maxWidth = QWIDGETSIZE_MAX;
        // Wrapped lines centred rather than at the leading edge.
        bool centred = false;
    };

    CardText(QString text, Style style, QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    void setText(QString text);
    // Ranges of a wrapped text drawn in the named colour instead of the text's own.
    void setHighlights(QList<QTextLayout::FormatRange> ranges, QString colorName);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_style.wraps; }
    int heightForWidth(int width) const override;

    // The lines shown at the width: one when the text does not wrap.
    int lineCount(int width) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Lays the text out in lines of the width, at most maxLines of them.
    void layOut(QTextLayout &layout, int width) const;
    QString laidOutText() const;
    int naturalWidth() const;

    QString m_text;
    Style m_style;
    QList<QTextLayout::FormatRange> m_highlights;
    QString m_highlightColorName;
    // The last height measured, and for which width.
    mutable int m_measuredWidth = -1;
    mutable int m_measuredHeight = 0;
};

}  // namespace Orthova
