#pragma once

#include "ContentParser/TextPart.h"

#include <QList>
#include <QString>
#include <QUuid>

namespace ContentParser {

// The focused element's text as parts: the main parts of every page, then the auxiliary
// groups (headers, footers, boxes, notes, cells), and the parts found but not checked. A
// plain value; nothing in it refers back to the parser.
class ParsedTree {
public:
    struct Page {
        QUuid id = QUuid::createUuid();  // new for every page built
        QList<TextPart> main;
        QList<QList<TextPart>> auxiliaries;

        bool isEmpty() const { return main.isEmpty() && auxiliaries.isEmpty(); }
        QString description() const;
        bool operator==(const Page &) const = default;
    };

    // One page with no parts.
    ParsedTree();
    explicit ParsedTree(QList<Page> pages);
    // One new page holding main and auxiliaries.
    ParsedTree(QList<TextPart> main, QList<QList<TextPart>> auxiliaries, QList<TextPart> ignored);

    // Numbers the auxiliary parts of every page on from the end of the last page's last main
    // part, group after group; main parts are left as they are.
    static QList<Page> recalculateParsedRanges(QList<Page> pages);

    const QList<Page> &pages() const { return m_pages; }
    const QList<TextPart> &main() const { return m_main; }
    const QList<QList<TextPart>> &auxiliaries() const { return m_auxiliaries; }
    const QList<TextPart> &ignored() const { return m_ignored; }
    // main as the first group, then every auxiliary group.
    const QList<QList<TextPart>> &all() const { return m_all; }
    const QList<TextPart> &allTextParts() const { return m_allTextParts; }
    // The parsed texts of allTextParts, joined.
    const QString &text() const { return m_text; }
    bool isEmpty() const { return m_allTextParts.isEmpty(); }
    bool isNotEmpty() const { return !isEmpty(); }

    // "Page <n>:\n", the page's description and a line feed, for each page.
    QString description() const;

    // Page by page, ids included: two trees built from the same parts differ.
    bool operator==(const ParsedTree &other) const { return m_pages == other.m_pages; }

private:
    QList<Page> m_pages;
    QList<TextPart> m_main;
    QList<QList<TextPart>> m_auxiliaries;
    QList<TextPart> m_ignored;
    QList<QList<TextPart>> m_all;
    QList<TextPart> m_allTextParts;
    QString m_text;
};

}  // namespace ContentParser
