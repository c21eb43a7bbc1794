#pragma once

#include "Orthova_for_Desktop/Utilities/SimpleDiff.h"

#include <QString>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace Orthova {

class AnimatedResultsView;
class CardText;

// A tool's result in a scroll view that is revealed from the top: the suggestion as given, or
// with the words it adds highlighted and the words it drops left out.
class CoreToolResultView : public QWidget {
    Q_OBJECT

public:
    static constexpr QMargins textPadding{12, 8, 12, 8};
    static constexpr qreal revealGradientHeight = 80;

    CoreToolResultView(QString inputText, QString suggestion, bool showDiff, QWidget *parent = nullptr);

    // A new result in the same view: the reveal is not run again.
    void setResult(QString inputText, QString suggestion);

    // The text shown (for a diff: the joined new words) and the ranges drawn highlighted.
    static SimpleDiff::HighlightedText shownText(const QString &inputText, const QString &suggestion, bool showDiff);

    const QString &text() const { return m_shown.text; }
    const QList<QTextLayout::FormatRange> &highlights() const { return m_shown.formats; }
    AnimatedResultsView &reveal() const { return *m_reveal; }
    QScrollArea &scrollArea() const { return *m_scrollArea; }

private:
    void showText();

    bool m_showDiff;
    SimpleDiff::HighlightedText m_shown;
    QScrollArea *m_scrollArea;
    QVBoxLayout *m_lines;
    CardText *m_text = nullptr;
    AnimatedResultsView *m_reveal;
};

}  // namespace Orthova
