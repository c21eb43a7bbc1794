#include "Orthova_for_Desktop/TextAccess/ElectronTextReplacer.h"

#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "ContentParser/TextPartType.h"
#include "Orthova_for_Desktop/Seams/KeyInputManager.h"
#include "Orthova_for_Desktop/TextAccess/Characters.h"
#include "Orthova_for_Desktop/TextAccess/KeyPress.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/Emoji.h"
#include "Platform/Accessibility/UserChosenRequests.h"
#include "Platform/KeyEvents/KeyEventPoster.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Sleep.h"

#include <utility>

namespace Orthova {

using namespace Platform;
using namespace std::chrono_literals;
namespace AX = AccessibilityExtensions;

namespace {
const QString notion = QStringLiteral("notion.id");
const QString obsidian = QStringLiteral("md.obsidian");
const QString slackIdentifier = QStringLiteral("com.tinyspeck.slackmacgap");

const Logger &electronTextReplacerLog() { return appLogger(u"ElectronTextReplacer"); }

// Nothing but horizontal white space: Zs characters and tabs (line breaks are not).
bool isHorizontalWhiteSpaceOnly(const QString &text) {
    return std::all_of(text.begin(), text.end(), [](QChar character) {
        return character == u'\t' || character.category() == QChar::Separator_Space;
    });
}
}  // namespace

ElectronTextReplacer::ElectronTextReplacer(std::shared_ptr<KeyInputManager> keys, std::shared_ptr<TextWriter> writer)
    : m_keys(std::move(keys)), m_writer(std::move(writer)) {}

QCoro::Task<ReplacementResult> ElectronTextReplacer::replace(QString text, TextRange range, QString replacement,
                                                             AXUIElement element, QString app, bool,
                                                             std::optional<CorrectionProposal> proposal) {
    co_return co_await write(text, range, replacement, element, app, proposal);
}

QCoro::Task<ReplacementResult> ElectronTextReplacer::replace(CorrectionProposal proposal, QString replacement,
                                                             AXUIElement element, QString app, bool) {
    const std::optional<TextRange> range = UserChosenRequests::run([&] { return selectionRange(proposal, element); });
    if (!range)
        co_return ReplacementResult{ReplacerError::proposalTextPartNotFound};
    const QString text = proposal.text;
    co_return co_await write(text, *range, replacement, element, app, std::move(proposal));
}

QCoro::Task<ReplacementResult> ElectronTextReplacer::write(QString text, TextRange range, QString replacement,
                                                           AXUIElement element, QString app,
                                                           std::optional<CorrectionProposal> proposal) {
    // The user chose this write: its runs of calls reach a program left alone for being slow,
    // while background reads in the waits between them stay refused.
    const std::optional<AXUIElement> selectionElement = UserChosenRequests::run([&] {
        std::optional<AXUIElement> found;
        if (app == notion)
            found = AX::firstDescendant(element, QStringLiteral("AXStaticText"));
        if (!found)
            found = AX::closestAncestor(element, QStringLiteral("AXTextArea"));
        if (found)
            AX::focus(*found);
        return found;
    });
    if (!selectionElement)
        co_return ReplacementResult{ReplacerError::parentNotFound};
    const bool isAtEndOfBlock = proposal && proposal->isAtEndOfBlock;
    co_await selectText(app, *selectionElement, range, text, isAtEndOfBlock);
    co_return UserChosenRequests::run(
        [&] { return writeReplacement(*selectionElement, replacement, text, app, proposal); });
}

QCoro::Task<void> ElectronTextReplacer::selectText(QString app, AXUIElement selectionElement, TextRange range,
                                                   QString text, bool isAtEndOfBlock) {
    if (isAtEndOfBlock || containsEmoji(firstCharacter(text)) || containsEmoji(lastCharacter(text))) {
        UserChosenRequests::run([&] { AX::setSelectedTextRange(selectionElement, TextRange{range.location, 0}); });
        co_await pauseFor(100ms);
        const qsizetype emoji = emojiCount(text);
        const int64_t adjustedLength = range.length + emoji;
        electronTextReplacerLog().debug("%{public}s > adjusted selection length for %ld emoji to %ld",
                                        "selectText(app:selectionElement:range:text:validateSelection:isAtEndOfBlock:)",
                                        int64_t(emoji), adjustedLength);
        if (const std::optional<TextRange> caret =
                UserChosenRequests::run([&] { return AX::selectedTextRange(selectionElement); }))
            co_await m_keys->moveCursor(range.location - caret->location);
        co_await m_keys->extendSelection(adjustedLength);
        co_return;
    }
    int64_t length = range.length;
    if (app == slackIdentifier && text.contains(ContentParser::invisibleSeparator))
        length = QString(text).remove(ContentParser::invisibleSeparator).size();
    UserChosenRequests::run([&] { AX::setSelectedTextRange(selectionElement, TextRange{range.location, length}); });
}

ReplacementResult ElectronTextReplacer::writeReplacement(const AXUIElement &element, QString replacement,
                                                         const QString &text, const QString &app,
                                                         const std::optional<CorrectionProposal> &proposal) {
    if (app == obsidian && proposal && proposal->isAtEndOfBlock)
        replacement += u'\n';
    const bool isInLink = proposal && proposal->textPart &&
                          AX::closestAncestor(proposal->textPart->element(), QStringLiteral("AXLink")).has_value();
    if (replacement.isEmpty()) {
        pressKey(KeyCode::deleteBackward);
        if (isHorizontalWhiteSpaceOnly(text))
            pressKey(KeyCode::deleteBackward);
        return {};
    }
    if ((app == slackIdentifier && !isInLink) || replacement.contains(u'\n') || text.contains(u'@'))
        return m_writer->pasteOverSelection(element, replacement);
    return m_writer->writeOverSelection(element, replacement);
}

}  // namespace Orthova
