#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextLayout>

namespace Orthova {

// One step of a word-level comparison: words the new text inserts, words of the old text it
// drops, or a run both share (spelled as in the new text). Read in order, equal and insert
// steps give the new words, equal and delete steps the old ones.
struct SimpleDiff {
    // "delete" is spelt delete_, the word being taken.
    enum class Kind {
        insert,
        delete_,
        equal
    };

    Kind kind;
    QStringList words;

    friend bool operator==(const SimpleDiff &, const SimpleDiff &) = default;

    // The text cut at each blank, tab and other Unicode space separator; line breaks stay in
    // their words. Adjacent separators, or one at either end, give an empty word; the empty
    // text is one empty word.
    static QStringList splitWords(const QString &text);

    // Compares the word lists, finding the longest shared run and recursing on both sides.
    // Words are equal when their lowercase forms are canonically equivalent.
    static QList<SimpleDiff> diff(const QStringList &oldWords, const QStringList &newWords);

    struct HighlightedText {
        QString text;
        // The inserted words, drawn in the highlight colour.
        QList<QTextLayout::FormatRange> formats;
    };
    // The new text with words joined by single blanks and a final blank, the inserted words in
    // highlightColor and the dropped ones left out.
    static HighlightedText highlightedText(const QString &from, const QString &to, const QColor &highlightColor);
};

}  // namespace Orthova
