#pragma once

#include "Orthova_for_Desktop/TextAccess/ReplacerError.h"
#include "Orthova_for_Desktop/TextAccess/TextWriter.h"
#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/TextRange.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Orthova {

class KeyInputManager;

// A write into a plain text field that harms nothing: the field's text at the range is read
// first and must still be the expected text (else nothing is done: the proposal is stale); the selection is placed over
// the range and read back (the selection written, else accessibility's own write over a selection that holds while the
// caret does not, else arrow keys from the caret read back); nothing is written unless one of them is confirmed. After
// the write the field is read again and must be the text before with the range replaced; else the change is put back.
// Main actor.
class CheckedFieldWrite {
public:
    // How long a host may take to show a write before the field counts as written otherwise.
    static constexpr std::chrono::milliseconds settleWait{1500};
    static constexpr std::chrono::milliseconds settlePoll{15};
    // How long arrow keys may take to move the caret read back.
    static constexpr std::chrono::milliseconds keysWait{300};

    // The selection and caret as read back.
    struct Placed {
        std::optional<Platform::TextRange> selection;
        std::optional<int64_t> caret;
        // The selection is one the back end holds for a host that cannot have it set: keys
        // would not type over it.
        bool held = false;
    };

    CheckedFieldWrite(std::shared_ptr<TextWriter> writer, std::shared_ptr<KeyInputManager> keys);

    // Writes over the range of the field, which must hold expected there (compared only when
    // compareFirst).
    QCoro::Task<ReplacementResult> write(Platform::AXUIElement element, Platform::TextRange range, QString expected,
                                         QString replacement, bool compareFirst) const;

    // Where before and after differ: the range in after, and the text before had there.
    struct Difference {
        Platform::TextRange inAfter;
        QString before;
    };
    static Difference difference(const QString &before, const QString &after);
    // Whether after is what a misplaced write of replacement over range makes of before: the
    // range (or one as long, up to the replacement's length away) deleted or not, and the
    // replacement typed anywhere or not at all. Any other text has edits of someone else in it.
    static bool isMisplacedWrite(const QString &before, const QString &after, Platform::TextRange range,
                                 const QString &replacement);

private:
    // One write, which may end in keysAsked.
    QCoro::Task<ReplacementResult> writeOnce(Platform::AXUIElement element, Platform::TextRange range, QString expected,
                                             QString replacement, bool compareFirst) const;
    // The field's text, read in the same turn as the placement that follows (the host is asked
    // once): nothing when it cannot be read or no longer holds expected at the range.
    struct TextBefore {
        std::optional<QString> text;
        ReplacerError failure = ReplacerError::textChanged;
    };
    static TextBefore readBefore(const Platform::AXUIElement &element, Platform::TextRange range,
                                 const QString &expected, bool compareFirst);
    enum class Placement {
        selected,
        written,
        none
    };
    QCoro::Task<Placement> place(Platform::AXUIElement element, Platform::TextRange range, QString replacement) const;
    QCoro::Task<bool> placeByKeys(Platform::AXUIElement element, Platform::TextRange range) const;
    // Reads the placement until arrived holds or keysWait has passed; the last one read.
    static QCoro::Task<Placed> placementAfterKeys(Platform::AXUIElement element,
                                                  std::function<bool(const Placed &)> arrived);
    // Reads the field until it holds wanted, or another text than from twice in a row, or
    // settleWait has passed; the last text read.
    static QCoro::Task<std::optional<QString>> settle(Platform::AXUIElement element, QString wanted, QString from);
    QCoro::Task<bool> putBack(Platform::AXUIElement element, QString before, QString after) const;

    const std::shared_ptr<TextWriter> m_writer;
    const std::shared_ptr<KeyInputManager> m_keys;
};

}  // namespace Orthova
