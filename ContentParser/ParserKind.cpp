#include "ContentParser/ParserKind.h"

#include "ContentParser/AXContentParserGeneral/AXContentParserGeneral.h"
#include "ContentParser/AXContentParserMSWord/AXContentParserMSWord.h"
#include "ContentParser/AXContentParserMail.h"
#include "ContentParser/AXContentParserObsidian.h"
#include "ContentParser/AXContentParserPages/AXContentParserPages.h"
#include "ContentParser/AXContentParserSlack/AXContentParserSlack.h"
#include "ContentParser/impl/AXContentParserNotion.h"
#include "ContentParser/impl/AXContentParserOutlook.h"

#include <QHash>

namespace ContentParser {

ParserKind parserKind(const QString &bundleIdentifier) {
    static const QHash<QString, ParserKind> kinds{
        {QStringLiteral("com.tinyspeck.slackmacgap"), ParserKind::slack},
        {QStringLiteral("org.whispersystems.signal-desktop"), ParserKind::slack},
        {QStringLiteral("com.microsoft.teams2"), ParserKind::slack},
        {QStringLiteral("com.apple.mail"), ParserKind::mail},
        {QStringLiteral("com.microsoft.Outlook"), ParserKind::outlook},
        {QStringLiteral("notion.id"), ParserKind::notion},
        {QStringLiteral("md.obsidian"), ParserKind::obsidian},
        {QStringLiteral("com.microsoft.Word"), ParserKind::msWord},
        {QStringLiteral("com.apple.iWork.Pages"), ParserKind::pages},
        {QStringLiteral("com.apple.Pages"), ParserKind::pages},
    };
    return kinds.value(bundleIdentifier, ParserKind::general);
}

std::unique_ptr<AXContentParser> makeParser(ParserKind kind, const TextPartSeparators &separators,
                                            const QString &wordPageFieldName) {
    switch (kind) {
    case ParserKind::general:
        return std::make_unique<AXContentParserGeneral>(separators);
    case ParserKind::mail:
        return std::make_unique<AXContentParserMail>(separators);
    case ParserKind::outlook:
        return std::make_unique<AXContentParserOutlook>(separators);
    case ParserKind::notion:
        return std::make_unique<AXContentParserNotion>(separators);
    case ParserKind::obsidian:
        return std::make_unique<AXContentParserObsidian>(separators);
    case ParserKind::slack:
        return std::make_unique<AXContentParserSlack>(separators);
    case ParserKind::msWord:
        return std::make_unique<AXContentParserMSWord>(separators, wordPageFieldName);
    case ParserKind::pages:
        return std::make_unique<AXContentParserPages>(separators);
    }
    return nullptr;
}

}  // namespace ContentParser
