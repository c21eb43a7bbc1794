#include "ContentParser/impl/AXContentParserPowerPoint.h"

#include "AccessibilityExtensions/AXRoles.h"
#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "AccessibilityExtensions/AccessibilityLog.h"
#include "ContentParser/DocumentPages_p.h"
#include "ContentParser/impl/ContentParserLog.h"

using namespace Platform;
using namespace AccessibilityExtensions;

namespace ContentParser {

namespace {
const Logger &axContentParserPowerPointLog() { return contentParserLogger(u"AXContentParserPowerPoint"); }
}  // namespace

AXContentParserPowerPoint::AXContentParserPowerPoint(TextPartSeparators separators)
    : AXContentParser(std::move(separators)) {}

ParsedTree AXContentParserPowerPoint::parse(const AXUIElement &element, const QString &,
                                            const CancellationToken &token) {
    return ParsedTree(QList<ParsedTree::Page>{parseSlide(element, token)});
}

ParsedTree::Page AXContentParserPowerPoint::parseSlide(const AXUIElement &element,
                                                       const CancellationToken &token) const {
    const char *operation = "parseSlide(for:)";
    const std::optional<AXUIElement> layoutArea = detail::enclosingOrFirstLayoutArea(element);
    if (!layoutArea) {
        axContentParserPowerPointLog().error("%s > could not find AXLayoutArea for %{public}s",
                                             operationName(operation), role(element).value_or(QStringLiteral("nil")));
        return detail::emptyPage();
    }
    const std::vector<AXUIElement> textBoxes = children(*layoutArea);
    if (textBoxes.empty()) {
        axContentParserPowerPointLog().error("%s > no text boxes found", operationName(operation));
        return detail::emptyPage();
    }
    ParsedTree::Page page;
    for (const AXUIElement &textBox : textBoxes) {
        if (token.isCancelled()) {
            axContentParserPowerPointLog().debug("%s > 🔫 task cancelled during text box parsing",
                                                 operationName(operation));
            return detail::emptyPage();
        }
        const std::optional<AXUIElement> textArea = firstDescendant(textBox, AXRoles::textArea);
        if (!textArea)
            continue;
        const QString text = stringValue(*textArea);
        QString parsed = text;
        parsed.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        page.auxiliaries.append(
            {TextPart(*textArea, text, parsed, 0, 0, std::nullopt, TextPartType::block, textPartSeparators())});
    }
    return page;
}

}  // namespace ContentParser
