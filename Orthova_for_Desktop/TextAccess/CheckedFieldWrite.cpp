#include "Orthova_for_Desktop/TextAccess/CheckedFieldWrite.h"

#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Orthova_for_Desktop/Seams/KeyInputManager.h"
#include "Orthova_for_Desktop/TextAccess/Characters.h"
#include "Orthova_for_Desktop/TextAccess/KeyPress.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Accessibility/UserChosenRequests.h"
#include "Platform/KeyEvents/KeyEventPoster.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/TaskClock.h"

#include <algorithm>
#include <utility>

namespace Orthova {

using namespace Platform;
namespace AX = AccessibilityExtensions;

namespace {
const Logger &checkedWriteLog() { return appLogger(u"CheckedFieldWrite"); }

// Rounds of arrow presses towards the range's start before the keys give up.
constexpr int keyRounds = 4;
// Undo presses tried before the change counts as not put back.
constexpr int undoPresses = 3;

using Placed = CheckedFieldWrite::Placed;

Placed readPlacement(const AXUIElement &element) {
    return UserChosenRequests::run([&] {
        const bool held = AXBackend::shared()->copyAttributeValue(element, QStringLiteral("AXHeldSelection")).value ==
                          AXAttributeValue(true);
        return Placed{AX::selectedTextRange(element), AX::caretOffset(element), held};
    });
}

// The selection is the range, the host's own, and the caret, where the host tells it, is at one
// of its ends.
bool holds(const Placed &placed, TextRange range) {
    return placed.selection == range && !placed.held &&
           (!placed.caret || *placed.caret == range.location || *placed.caret == range.location + range.length);
}

// The caret read back: the host's own, else an empty selection's place.
std::optional<int64_t> caretOf(const Placed &placed) {
    if (placed.caret)
        return placed.caret;
    if (placed.selection && placed.selection->length == 0)
        return placed.selection->location;
    return std::nullopt;
}
}  // namespace

CheckedFieldWrite::CheckedFieldWrite(std::shared_ptr<TextWriter> writer, std::shared_ptr<KeyInputManager> keys)
    : m_writer(std::move(writer)), m_keys(std::move(keys)) {}

CheckedFieldWrite::Difference CheckedFieldWrite::difference(const QString &before, const QString &after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before.at(prefix) == after.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    return {TextRange{prefix, after.size() - prefix - suffix}, before.mid(prefix, before.size() - prefix - suffix)};
}

CheckedFieldWrite::TextBefore CheckedFieldWrite::readBefore(const AXUIElement &element, TextRange range,
                                                            const QString &expected, bool compareFirst) {
    static constexpr const char *signature = "readBefore(element:range:)";
    std::optional<QString> before = UserChosenRequests::run([&] { return AX::value(element); });
    if (!before) {
        checkedWriteLog().error("🖍️ %{public}s > the field's text could not be read > nothing written", signature);
        return {std::nullopt, ReplacerError::selectedTextNotFound};
    }
    const bool inside = range.location >= 0 && range.length >= 0 && range.location + range.length <= before->size();
    const QString found = inside ? before->mid(range.location, range.length) : QString();
    if (!inside || (compareFirst && found != expected)) {
        checkedWriteLog().error(
            "🖍️ %{public}s > the field holds “%s” at %{public}s, not “%s” > nothing written", signature,
            found, range.description(), expected);
        return {std::nullopt, ReplacerError::textChanged};
    }
    return {std::move(before)};
}

namespace {
// Whether after is deleted with text inserted at one place, or deleted itself.
bool isInsertionInto(const QString &deleted, const QString &after, const QString &text) {
    if (after == deleted)
        return true;
    if (after.size() != deleted.size() + text.size() || text.isEmpty())
        return false;
    qsizetype prefix = 0;
    while (prefix < deleted.size() && after.at(prefix) == deleted.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < deleted.size() && after.at(after.size() - 1 - suffix) == deleted.at(deleted.size() - 1 - suffix))
        ++suffix;
    for (qsizetype at = std::max<qsizetype>(0, deleted.size() - suffix); at <= prefix; ++at) {
        if (QStringView(after).mid(at, text.size()) == text)
            return true;
    }
    return false;
}
}  // namespace

bool CheckedFieldWrite::isMisplacedWrite(const QString &before, const QString &after, TextRange range,
                                         const QString &replacement) {
    if (isInsertionInto(before, after, replacement))
        return true;
    const qsizetype reach = replacement.size();
    for (qsizetype shift = -reach; shift <= reach; ++shift) {
        const qsizetype start = range.location + shift;
        if (range.length == 0 || start < 0 || start + range.length > before.size())
            continue;
        if (isInsertionInto(QString(before).remove(start, range.length), after, replacement))
            return true;
    }
    return false;
}

QCoro::Task<ReplacementResult> CheckedFieldWrite::write(AXUIElement element, TextRange range, QString expected,
                                                        QString replacement, bool compareFirst) const {
    ReplacementResult result = co_await writeOnce(element, range, expected, replacement, compareFirst);
    if (result.failure != ReplacerError::keysAsked)
        co_return result;
    // The user answers the keys' question meanwhile: the field is read afresh after it.
    if (co_await m_writer->keysAnswered())
        result = co_await writeOnce(element, range, expected, replacement, compareFirst);
    co_return result.failure == ReplacerError::keysAsked ? ReplacementResult{ReplacerError::writeFailed} : result;
}

QCoro::Task<ReplacementResult> CheckedFieldWrite::writeOnce(AXUIElement element, TextRange range, QString expected,
                                                            QString replacement, bool compareFirst) const {
    static constexpr const char *signature = "write(element:range:)";
    const TextBefore read = readBefore(element, range, expected, compareFirst);
    if (!read.text)
        co_return ReplacementResult{read.failure};
    const QString &before = *read.text;
    QString wanted = before;
    wanted.replace(range.location, range.length, replacement);

    const Placement placement = co_await place(element, range, replacement);
    if (placement == Placement::none) {
        checkedWriteLog().error(
            "🖍️ %{public}s > no selection over %{public}s could be confirmed > nothing written", signature,
            range.description());
        co_return ReplacementResult{ReplacerError::rangeNotPlaced};
    }
    if (placement == Placement::selected) {
        const ReplacementResult typed =
            UserChosenRequests::run([&] { return m_writer->writeOverSelection(element, replacement); });
        if (!typed.succeeded())
            co_return typed;
    }
    // Keys reach the host apart from accessibility's requests: a read at once would find the
    // text before.
    if (placement == Placement::selected)
        co_await sleepFor(settlePoll);
    const std::optional<QString> after = co_await settle(element, wanted, before);
    if (after == wanted)
        co_return ReplacementResult{};
    if (!after || after == before) {
        checkedWriteLog().error("🖍️ %{public}s > the field %{public}s after the write", signature,
                                after ? QStringLiteral("is unchanged") : QStringLiteral("can no longer be read"));
        co_return ReplacementResult{ReplacerError::writeFailed};
    }
    // Edits of someone else since (the user typing on) are not ours to take back.
    if (!isMisplacedWrite(before, *after, range, replacement)) {
        checkedWriteLog().info("🖍️ %{public}s > the field was edited further during the write > left as it is",
                               signature);
        co_return ReplacementResult{};
    }
    checkedWriteLog().error("🖍️ %{public}s > the field reads “%s”, not “%s” > putting it back", signature,
                            *after, wanted);
    const bool putBackDone = co_await putBack(element, before, *after);
    co_return ReplacementResult{putBackDone ? ReplacerError::writeUndone : ReplacerError::writeNotUndone};
}

QCoro::Task<CheckedFieldWrite::Placement> CheckedFieldWrite::place(AXUIElement element, TextRange range,
                                                                   QString replacement) const {
    static constexpr const char *signature = "place(element:range:)";
    UserChosenRequests::run([&] { AX::setSelectedTextRange(element, range); });
    const Placed placed = readPlacement(element);
    if (holds(placed, range))
        co_return Placement::selected;
    // The selection holds but typing would go in at a caret kept elsewhere: accessibility's
    // own write goes over the selection.
    if (placed.selection == range) {
        checkedWriteLog().info("🖍️ %{public}s > the caret stayed at %ld > writing through accessibility",
                               signature, placed.caret.value_or(-1));
        const AXError written = UserChosenRequests::run([&] {
            return AXBackend::shared()->setAttributeValue(element, QStringLiteral("AXSelectedText"), replacement);
        });
        if (written == AXError::success)
            co_return Placement::written;
    }
    checkedWriteLog().info("🖍️ %{public}s > the selection was not placed > moving by keys", signature);
    co_return co_await placeByKeys(element, range) ? Placement::selected : Placement::none;
}

QCoro::Task<bool> CheckedFieldWrite::placeByKeys(AXUIElement element, TextRange range) const {
    const std::optional<QString> text = UserChosenRequests::run([&] { return AX::value(element); });
    if (!text)
        co_return false;
    // Arrows move by user-perceived characters; the offsets count UTF-16 units.
    const auto characters = [&](int64_t from, int64_t to) {
        const int64_t count = characterCount(text->mid(std::min(from, to), std::abs(to - from)));
        return to >= from ? count : -count;
    };
    Placed placed = readPlacement(element);
    for (int round = 0; round < keyRounds; ++round) {
        const std::optional<int64_t> caret = caretOf(placed);
        if (!caret)
            co_return false;
        const bool collapsed = placed.selection && placed.selection->length == 0;
        if (*caret == range.location && collapsed)
            break;
        // A press on a selection may only collapse it; the next round moves on from there.
        const int64_t move = *caret == range.location ? -1 : characters(*caret, range.location);
        co_await m_keys->moveCursor(move);
        const Placed moved = co_await placementAfterKeys(
            element, [&](const Placed &now) { return now.selection != placed.selection || now.caret != placed.caret; });
        if (moved.selection == placed.selection && moved.caret == placed.caret)
            co_return false;
        placed = moved;
    }
    if (caretOf(placed) != range.location)
        co_return false;
    co_await m_keys->extendSelection(characters(range.location, range.location + range.length));
    const auto selected = [&](const Placed &now) {
        return now.selection == range && (!now.caret || *now.caret == range.location + range.length);
    };
    co_return selected(co_await placementAfterKeys(element, selected));
}

QCoro::Task<CheckedFieldWrite::Placed> CheckedFieldWrite::placementAfterKeys(
    AXUIElement element, std::function<bool(const Placed &)> arrived) {
    // Keys reach the host apart from accessibility's requests, late on a busy machine.
    const std::shared_ptr<TaskClock> clock = TaskClock::shared();
    const auto deadline = clock->now() + keysWait;
    Placed now = readPlacement(element);
    while (!arrived(now) && clock->now() < deadline) {
        co_await sleepFor(settlePoll);
        now = readPlacement(element);
    }
    co_return now;
}

QCoro::Task<std::optional<QString>> CheckedFieldWrite::settle(AXUIElement element, QString wanted, QString from) {
    const std::shared_ptr<TaskClock> clock = TaskClock::shared();
    const auto deadline = clock->now() + settleWait;
    std::optional<QString> last;
    for (int reads = 1;; ++reads) {
        const AXResult<AXAttributeValue> answer = UserChosenRequests::run(
            [&] { return AXBackend::shared()->copyAttributeValue(element, QStringLiteral("AXValue")); });
        // A host that ended, or is ending (its bridge no longer knows the interface), tells
        // nothing more.
        if (answer.error == AXError::invalidUIElement || answer.error == AXError::attributeUnsupported)
            co_return std::nullopt;
        const QString *read = answer.error == AXError::success ? answer.value.get<QString>() : nullptr;
        // Another text than the one the write started from, read twice, is where the host ended.
        const bool settled = read && (*read == wanted || (*read != from && last == *read));
        if (read)
            last = *read;
        if (settled || clock->now() >= deadline) {
            checkedWriteLog().debug("🖍️ settle(element:) > %{public}s after %d reads",
                                    read && *read == wanted ? "as wanted" : "otherwise", reads);
            co_return last;
        }
        // Typing arrives in pieces, and the host may answer before it took the keys.
        co_await sleepFor(settlePoll);
    }
}

QCoro::Task<bool> CheckedFieldWrite::putBack(AXUIElement element, QString before, QString after) const {
    const Difference changed = difference(before, after);
    UserChosenRequests::run([&] { AX::setSelectedTextRange(element, changed.inAfter); });
    if (readPlacement(element).selection == changed.inAfter) {
        const AXError written = UserChosenRequests::run([&] {
            return AXBackend::shared()->setAttributeValue(element, QStringLiteral("AXSelectedText"), changed.before);
        });
        if (written == AXError::success && co_await settle(element, before, after) == before)
            co_return true;
    }
    // The host's own undo, only while the field differs from the text before: a press too
    // many would undo the user's own typing.
    std::optional<QString> current = UserChosenRequests::run([&] { return AX::value(element); });
    for (int press = 0; press < undoPresses && current && current != before; ++press) {
        pressKey(KeyCode::z, KeyEventFlag::command);
        current = co_await settle(element, before, *current);
    }
    co_return current == before;
}

}  // namespace Orthova
