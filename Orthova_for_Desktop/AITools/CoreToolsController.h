#pragma once

#include "Orthova_for_Desktop/AppGroup/ParaphrasingMode.h"
#include "Orthova_for_Desktop/Seams/SentenceRange.h"
#include "Orthova_for_Desktop/Seams/ToolDefinition.h"
#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/TextRange.h"
#include "Platform/Published/Published.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSizeF>

#include <optional>
#include <variant>

namespace Orthova {

// Opens the tools menu, a tool's card or the paraphrasing card for a range of the focused
// field's parsed text, in the overlay toolbox or the floating proposal card. What is shown
// lives in the proposal card's active content; this chooses where and how large. Main actor.
class CoreToolsController : public QObject, public Platform::SharedService<CoreToolsController> {
    Q_OBJECT

public:
    struct Menu {};
    using Presentation = std::variant<ToolDefinition, ParaphrasingMode, Menu>;
    enum class Destination {
        toolbox,
        proposalCard,
    };

    static constexpr int sentenceTolerance = 4;
    static constexpr QSizeF cardSize{440, 320};

    // The real controller: nothing of it needs replacing outside tests.
    static std::shared_ptr<CoreToolsController> makeStandIn();

    // The menu item open in the toolbox; none while the menu shows.
    Platform::Published<std::optional<int>> selectedItemID{std::nullopt};

    // 220 wide, 40 per row plus 53.
    static QSizeF menuSize(int rows);
    // The size the toolbox is asked for.
    static QSizeF sizeFor(const Presentation &presentation);

    // The toolbox path answers whether it is on screen; the card path answers false and
    // finishes in a task.
    bool present(Presentation presentation, std::optional<Platform::TextRange> selectedRange, Destination openIn);
    bool finishPresenting(const Presentation &presentation, Platform::TextRange range, Destination openIn);
    // Whether the current selection covers or touches a sentence of the checker.
    bool selectionHasSentences() const;
    // The same for a range of an element (the paste session's pasted text).
    bool rangeHasSentences(Platform::TextRange range, const Platform::AXUIElement &element) const;

private:
    QCoro::Task<void> presentInCard(Presentation presentation, Platform::TextRange range);
};

}  // namespace Orthova
