#include "Orthova_for_Desktop/TextAccess/UserSelectionHelper.h"

#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTextMarkers.h"
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/MailSmartReplyController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/TextAccess/TextPartRanges.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/Emoji.h"

#include <algorithm>

namespace Orthova {

using namespace Platform;
using ContentParser::TextPart;
namespace AX = AccessibilityExtensions;

namespace {

const Logger &userSelectionHelperLog() { return appLogger(u"UserSelectionHelper"); }

std::optional<QString> focusedBundleID() {
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
    return focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt;
}

// The failure of calculateCurrentParsedSelection() logged last and its element: a caret held
// in a field that has no text parts yet is one state, logged once and not at every keystroke.
enum class SelectionFailure {
    noSelection,
    noTextParts
};
struct LoggedSelectionFailure {
    SelectionFailure reason;
    AXUIElement element;
    bool operator==(const LoggedSelectionFailure &) const = default;
};
std::optional<LoggedSelectionFailure> &lastLoggedSelectionFailure() {
    static std::optional<LoggedSelectionFailure> logged;
    return logged;
}
// Whether this failure is new since the last one logged. A success in between does not count:
// while the user types, the checked text trails the field and each key fails once more.
bool isNewSelectionFailure(SelectionFailure reason, const AXUIElement &element) {
    const LoggedSelectionFailure failure{reason, element};
    if (lastLoggedSelectionFailure() == failure)
        return false;
    lastLoggedSelectionFailure() = failure;
    return true;
}

// The focus read its element's role when it was made: a selection read at every frame asks
// the host only for the selection.
std::optional<QString> focusRole(const AXMonitor::Focus &focus) {
    return focus.role ? focus.role : AX::role(*focus.element);
}

bool isEnabled(const QString &bundleID) {
    const QList<AppInfo> enabled = AppGroupDefaults::shared()->enabledAppList();
    const bool listed =
        std::any_of(enabled.begin(), enabled.end(), [&](const AppInfo &app) { return app.bundleID == bundleID; });
    return listed && !AppInfo::neverEnabled().contains(AppInfo{bundleID});
}
}  // namespace

std::optional<UserSelectionHelper::ParsedSelection> UserSelectionHelper::calculateCurrentParsedSelection() {
    const std::shared_ptr<AXMonitor> monitor = AXMonitor::shared();
    if (!monitor->focus.value() || !isEnabled(monitor->focus.value()->app.appInfo.bundleID))
        return std::nullopt;
    const std::optional<AXMonitor::Focus> focus = monitor->focus.value();
    if (!focus || !focus->element)
        return std::nullopt;
    const std::optional<QString> role = focusRole(*focus);
    if (!role)
        return std::nullopt;
    const std::optional<TextRange> selected = role == u"AXStaticText" || role == u"AXWebArea"
                                                  ? AX::selectedTextMarkerRangeAsRange(*focus->element)
                                                  : AX::selectedTextRange(*focus->element);
    if (!selected) {
        if (isNewSelectionFailure(SelectionFailure::noSelection, *focus->element))
            userSelectionHelperLog().error("🍭 %{public}s > no selection in %{public}s",
                                           "calculateCurrentParsedSelection()", *role);
        return std::nullopt;
    }
    std::optional<ParsedSelection> selection = parsedSelection(*selected, *focus->element, role);
    if (!selection) {
        if (isNewSelectionFailure(SelectionFailure::noTextParts, *focus->element))
            userSelectionHelperLog().info("🍭 %{public}s > no text parts found for selection",
                                          "calculateCurrentParsedSelection()");
        return std::nullopt;
    }
    std::tie(selection->range, selection->lengthAdjustment) = slackAdjustedRange(selection->range);
    return selection;
}

std::optional<UserSelectionHelper::ParsedSelection> UserSelectionHelper::parsedSelection(
    TextRange elementRange, const AXUIElement &element, const std::optional<QString> &role) {
    QList<TextPart> parts = Checker::shared()->outcome().value().parsedTree.allTextParts();
    if (focusedBundleID() == u"com.microsoft.Word" && role == u"AXTextArea")
        parts.removeIf([&](const TextPart &part) { return !(part.element() == element); });
    const QList<TextPart> touched = textParts(elementRange, parts);
    if (touched.isEmpty())
        return std::nullopt;
    const int64_t start = touched.first().parsedRange(TextRange{elementRange.location, 0}).location;
    const int64_t end = touched.last().parsedRange(TextRange{elementRange.location + elementRange.length, 0}).location;
    return ParsedSelection{TextRange{start, end - start}, touched.first(), touched.last(), 0};
}

std::optional<TextRange> UserSelectionHelper::parsedRange(TextRange elementRange) {
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
    if (!focus || !focus->element)
        return std::nullopt;
    const std::optional<ParsedSelection> selection = parsedSelection(elementRange, *focus->element, focusRole(*focus));
    if (!selection)
        return std::nullopt;
    return slackAdjustedRange(selection->range).first;
}

std::pair<TextRange, int64_t> UserSelectionHelper::slackAdjustedRange(TextRange range) {
    if (focusedBundleID() != u"com.tinyspeck.slackmacgap")
        return {range, 0};
    const int64_t emoji = emojiCount(range);
    return {TextRange{range.location, std::max<int64_t>(range.length - emoji, 0)}, -emoji};
}

int64_t UserSelectionHelper::emojiCount(TextRange parsedRange) {
    int64_t count = 0;
    const QList<TextPart> parts = Checker::shared()->outcome().value().parsedTree.allTextParts();
    for (const TextPart &part : parts) {
        const TextRange partRange = part.parsedRange();
        const int64_t start = std::max(parsedRange.location, partRange.location);
        const int64_t end = std::min(parsedRange.location + parsedRange.length, partRange.location + partRange.length);
        if (end <= start)
            continue;
        const QStringView text(part.parsedText());
        const int64_t from = start - partRange.location;
        const int64_t to = end - partRange.location;
        if (from < 0 || to > text.size())
            continue;
        // A piece that would halve a surrogate pair is not a text.
        const bool splitsAtStart = from > 0 && text.at(from).isLowSurrogate();
        const bool splitsAtEnd = to < text.size() && text.at(to).isLowSurrogate();
        if (splitsAtStart || splitsAtEnd)
            continue;
        count += Orthova::emojiCount(text.sliced(from, to - from));
    }
    return count;
}

void UserSelectionHelper::triggerMailSmartReply() {
    if (!Checker::shared()->getFullText(QStringLiteral("com.apple.mail"))) {
        userSelectionHelperLog().error("🍭 %{public}s > no email thread", "triggerMailSmartReply()");
        return;
    }
    const std::shared_ptr<MailSmartReplyController> reply = MailSmartReplyController::shared();
    const std::optional<QList<TNServices::MailSmartReplyAnswerOptions>> options = reply->answerOptions();
    if (!options) {
        reply->setStatus(SmartReplyStatus::Case::initial);
        reply->dispatchAnalyzeMailThread(false);
        ProposalCardController::shared()->showMailSmartReply();
    } else if (options->isEmpty()) {
        // An analysis that found no single answer asks for a reply to several questions.
        reply->dispatchGenerateMultiQuestionsReply();
    } else {
        ProposalCardController::shared()->showMailSmartReply();
    }
}

SentenceRangeList sentenceRanges(TextRange range, const SentenceRangeList &sentences, int64_t tolerance) {
    const int64_t start = range.location;
    const int64_t end = range.location + range.length;
    const auto gap = [&](const SentenceRange &sentence) {
        return std::max(sentence.range.location, start) -
               std::min(sentence.range.location + sentence.range.length, end);
    };
    SentenceRangeList overlapping;
    for (const std::shared_ptr<SentenceRange> &sentence : sentences) {
        if (gap(*sentence) < 0)
            overlapping.append(sentence);
    }
    if (!overlapping.isEmpty()) {
        std::stable_sort(overlapping.begin(), overlapping.end(),
                         [](const auto &a, const auto &b) { return a->range.location < b->range.location; });
        return overlapping;
    }
    for (const std::shared_ptr<SentenceRange> &sentence : sentences) {
        if (gap(*sentence) <= tolerance)
            return {sentence};
    }
    return {};
}

std::optional<TextRange> combinedRange(const SentenceRangeList &sentences) {
    if (sentences.isEmpty())
        return std::nullopt;
    int64_t start = sentences.first()->range.location;
    int64_t end = start + sentences.first()->range.length;
    for (const std::shared_ptr<SentenceRange> &sentence : sentences) {
        start = std::min(start, sentence->range.location);
        end = std::max(end, sentence->range.location + sentence->range.length);
    }
    return TextRange{start, end - start};
}

}  // namespace Orthova
