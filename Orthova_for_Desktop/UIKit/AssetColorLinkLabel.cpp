#include "Orthova_for_Desktop/UIKit/AssetColorLinkLabel.h"

#include "Orthova_for_Desktop/Assets/Assets.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <utility>
#include <vector>

namespace Orthova {

AssetColorLinkLabel::AssetColorLinkLabel(RichText richText, const QFont &font, QString colorName, QString linkColorName,
                                         QWidget *parent)
    : AssetColorLabel(QString(), font, std::move(colorName), parent),
      m_richText(std::move(richText)),
      m_linkColorName(std::move(linkColorName)) {
    setTextFormat(Qt::RichText);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    makeText();
}

QString AssetColorLinkLabel::anchor(const QUrl &address, const QString &text, const QColor &linkColor) {
    return QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:none\">%3</a>")
        .arg(address.toString(QUrl::FullyEncoded).toHtmlEscaped(), linkColor.name(), text.toHtmlEscaped());
}

QString AssetColorLinkLabel::markdownWithLinks(const QString &markdown, const QColor &linkColor) {
    QTextDocument document;
    document.setMarkdown(markdown);
    // The links' places first: colouring one may split or join the fragments walked over.
    std::vector<std::pair<int, int>> links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().isAnchor())
                links.emplace_back(fragment.fragment().position(), fragment.fragment().length());
    QTextCharFormat colored;
    colored.setForeground(linkColor);
    for (const auto &[position, length] : links) {
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(colored);
    }
    // A fragment's HTML leaves out the document's font, so the label's holds. Read back, a link
    // would be underlined, as Markdown's are not: Qt's HTML writer never says "none".
    return QTextDocumentFragment(&document).toHtml().replace(QStringLiteral("<a href="),
                                                             QStringLiteral("<a style=\"text-decoration:none\" href="));
}

void AssetColorLinkLabel::paintEvent(QPaintEvent *event) {
    if (Assets::color(m_linkColorName) != m_linkColor)
        makeText();
    AssetColorLabel::paintEvent(event);
}

void AssetColorLinkLabel::makeText() {
    m_linkColor = Assets::color(m_linkColorName);
    setText(m_richText(m_linkColor));
}

}  // namespace Orthova
