#pragma once

#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"

#include <QColor>
#include <QUrl>

#include <functional>

namespace Orthova {

// Rich text in an asset colour with its links in another, both following the appearance. Qt
// writes a link's colour into the text as it reads it (from the application palette, not the
// label's), so the label makes its text again whenever the link colour changes. Links are for
// the mouse and reach linkActivated only. Main thread.
class AssetColorLinkLabel : public AssetColorLabel {
public:
    // The text as rich text with its links in the colour given.
    using RichText = std::function<QString(const QColor &linkColor)>;

    AssetColorLinkLabel(RichText richText, const QFont &font, QString colorName, QString linkColorName,
                        QWidget *parent = nullptr);

    // A link to address reading text, in linkColor and not underlined, as rich text.
    static QString anchor(const QUrl &address, const QString &text, const QColor &linkColor);
    // Markdown as Qt reads it, as rich text with its links in linkColor.
    static QString markdownWithLinks(const QString &markdown, const QColor &linkColor);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void makeText();

    RichText m_richText;
    QString m_linkColorName;
    QColor m_linkColor;
};

}  // namespace Orthova
