#include "Orthova_for_Desktop/PasteDetection/impl/FocusedTextReader.h"

#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTextMarkers.h"
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "ContentParser/AXContentParserMSWord/AXContentParserMSWord.h"
#include "Orthova_for_Desktop/PasteDetection/impl/ReadStrategy.h"

#include <algorithm>
#include <optional>

namespace PasteDetection {

using namespace Platform;
using Orthova::TextReading;
namespace AX = AccessibilityExtensions;

namespace {
const QString focusedTextAreaRole = QStringLiteral("AXTextArea");

TextReading standardReading(const AXUIElement &element) { return {AX::stringValue(element), element, 0}; }

// The main text area of the page the element lies on, at its place in the whole document.
std::optional<TextReading> wordReading(const AXUIElement &element) {
    using ContentParser::AXContentParserMSWord;
    const std::optional<AXUIElement> textArea = AX::firstDescendant(element, focusedTextAreaRole);
    if (!textArea)
        return std::nullopt;
    const std::optional<AXUIElement> pageGroup = AXContentParserMSWord::pageGroup(*textArea);
    if (!pageGroup)
        return std::nullopt;
    const std::optional<AXUIElement> mainGroup =
        AXContentParserMSWord::headerMainFooterFromPageGroup(*pageGroup).mainGroup;
    if (!mainGroup)
        return std::nullopt;
    const std::optional<AXUIElement> mainTextArea = AX::firstDescendant(*mainGroup, focusedTextAreaRole);
    if (!mainTextArea)
        return std::nullopt;
    const std::optional<TextRange> shared = AX::sharedCharacterRange(*mainTextArea);
    return TextReading{AX::stringValue(*mainTextArea), *mainTextArea, shared ? shared->location : 0};
}

// The element's part of the text it shares with the document's other text areas.
std::optional<TextReading> pagesReading(const AXUIElement &element) {
    const std::optional<TextRange> shared = AX::sharedCharacterRange(element);
    if (!shared || shared->length <= 0)
        return std::nullopt;
    const QString whole = AX::stringValue(element);
    const int64_t start = std::max<int64_t>(shared->location, 0);
    const int64_t end = std::min<int64_t>(shared->location + shared->length, whole.size());
    if (start >= end)
        return std::nullopt;
    return TextReading{whole.sliced(start, end - start), element, start};
}

TextReading mailReading(const AXUIElement &element) {
    if (AX::role(element) != u"AXWebArea")
        return standardReading(element);
    return {AX::textFromTextMarkers(element), element, 0};
}
}  // namespace

TextReading readFocusedText(const AXUIElement &element, const QString &bundleID) {
    switch (readStrategy(bundleID)) {
    case ReadStrategy::word:
        return wordReading(element).value_or(standardReading(element));
    case ReadStrategy::pages:
        return pagesReading(element).value_or(standardReading(element));
    case ReadStrategy::mail:
        return mailReading(element);
    case ReadStrategy::electron:
    case ReadStrategy::standard:
        break;
    }
    return standardReading(element);
}

}  // namespace PasteDetection
