#pragma once

#include "ContentParser/TextPart.h"
#include "Orthova_for_Desktop/Seams/SentenceRange.h"
#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/TextRange.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace Orthova {

// What the user selected in the focused application, in terms of the checker's parsed text;
// also opens the mail smart reply. Reads the focus and the parsed tree as they are at each
// call and keeps nothing but which failure it logged last (a failure that lasts is logged
// once), so every member is static. Main actor.
class UserSelectionHelper {
public:
    // A range of the parsed text with the first and the last text part it touches.
    struct ParsedSelection {
        Platform::TextRange range;
        ContentParser::TextPart startTextPart;
        ContentParser::TextPart endTextPart;
        // In Slack, minus the emoji characters the range held before they were taken off.
        int64_t lengthAdjustment = 0;
    };

    // The focused element's selection, when the application is enabled and not excluded and
    // the selection touches a text part.
    static std::optional<ParsedSelection> calculateCurrentParsedSelection();
    // The parsed range an element range of the element covers (in Word's text areas only the
    // element's own parts count); nothing when it touches no part.
    static std::optional<ParsedSelection> parsedSelection(Platform::TextRange elementRange,
                                                          const Platform::AXUIElement &element,
                                                          const std::optional<QString> &role);
    // The same for the focused element, Slack-adjusted.
    static std::optional<Platform::TextRange> parsedRange(Platform::TextRange elementRange);
    // Shows the mail smart reply, analysing the thread first when that was never done.
    static void triggerMailSmartReply();

    // In Slack the range without its emoji characters (clamped at length 0) and minus their
    // count; elsewhere the range and 0.
    static std::pair<Platform::TextRange, int64_t> slackAdjustedRange(Platform::TextRange range);
    // The emoji characters of the parsed tree's text parts inside the range.
    static int64_t emojiCount(Platform::TextRange parsedRange);
};

// The sentences the range overlaps, by location; when none, the first in list order within
// tolerance units of it (a caret always takes this step); else none.
SentenceRangeList sentenceRanges(Platform::TextRange range, const SentenceRangeList &sentences, int64_t tolerance);
// From the smallest start to the largest end of the sentences; nothing for none.
std::optional<Platform::TextRange> combinedRange(const SentenceRangeList &sentences);

}  // namespace Orthova
