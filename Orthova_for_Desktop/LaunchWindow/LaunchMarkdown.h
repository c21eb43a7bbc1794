#pragma once

#include "Platform/Errors/Result.h"

#include <QString>

#include <functional>

namespace Orthova {

// A localized text read as Markdown: rich text, or a failure when it is no valid Markdown.
using MarkdownParser = std::function<Platform::Result<QString>(const QString &markdown)>;

// CommonMark through Qt's reader, which takes any text.
Platform::Result<QString> launchMarkdownAsRichText(const QString &markdown);

// What a label shows of a Markdown text.
struct LaunchMarkdownText {
    QString text;
    Qt::TextFormat format;

    // The parsed text; when the parser fails, the plain text without its asterisks.
    static LaunchMarkdownText from(const QString &markdown, const MarkdownParser &parse);
};

}  // namespace Orthova
