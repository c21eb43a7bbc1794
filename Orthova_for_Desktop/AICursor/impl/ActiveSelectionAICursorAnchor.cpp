#include "Orthova_for_Desktop/AICursor/impl/ActiveSelectionAICursorAnchor.h"

#include "AccessibilityExtensions/AXUIElementTextMarkers.h"
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorLog.h"
#include "Orthova_for_Desktop/AICursor/impl/CaretGeometry.h"
#include "Orthova_for_Desktop/AICursor/impl/ContainerFrame.h"
#include "Orthova_for_Desktop/AppGroup/ElectronApps.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/SelectionMonitor.h"
#include "Orthova_for_Desktop/TextAccess/UserSelectionHelper.h"
#include "Orthova_for_Desktop/Utilities/GeometryDescriptions.h"
#include "Platform/Tasks/ThreadContext.h"
#include "ScreenOverlay/ScreenInfo.h"

#include <algorithm>

namespace Orthova {

using namespace Platform;

namespace {
const QString slackBundleID = QStringLiteral("com.tinyspeck.slackmacgap");
}  // namespace

std::optional<CSM::CSMRect> ActiveSelectionAICursorAnchor::computePosition() {
    const PositionMemory::Snapshot now = snapshot();
    const auto lastCharacter = [&]() -> std::optional<QRectF> {
        if (!now.element || !now.range || now.range->length < 1)
            return std::nullopt;
        return AccessibilityExtensions::bounds(*now.element, TextRange{now.range->location + now.range->length - 1, 1});
    };
    return m_memory.position(now, lastCharacter, [this](bool logs) { return readPosition(logs); });
}

PositionMemory::Snapshot ActiveSelectionAICursorAnchor::snapshot() const {
    PositionMemory::Snapshot snapshot;
    snapshot.changes = changes();
    if (const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value()) {
        snapshot.element = focus->element;
        snapshot.role = focus->role;
        snapshot.bundleID = focus->app.appInfo.bundleID;
    }
    snapshot.range = positionIdentity();
    return snapshot;
}

std::optional<CSM::CSMRect> ActiveSelectionAICursorAnchor::readPosition(bool logs) {
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
    if (!focus || !focus->element || !focus->role)
        return std::nullopt;
    const QString bundleID = focus->app.appInfo.bundleID;
    if (bundleID.isEmpty())
        return std::nullopt;
    AXUIElement element = *focus->element;
    const bool usesMarkers = *focus->role == u"AXStaticText" || *focus->role == u"AXWebArea";
    std::optional<TextRange> range = usesMarkers ? AccessibilityExtensions::selectedTextMarkerRangeAsRange(element)
                                                 : AccessibilityExtensions::selectedTextRange(element);
    if (!range || range->length < 1)
        return std::nullopt;

    const bool isElectron = electronApps.contains(bundleID);
    // Only the chat and note applications place the pill through the parsed text.
    const std::optional<UserSelectionHelper::ParsedSelection> parsed =
        isElectron ? UserSelectionHelper::calculateCurrentParsedSelection() : std::nullopt;
    if (isElectron && !parsed)
        return std::nullopt;
    if (bundleID == slackBundleID && parsed)
        range->length = std::max<int64_t>(0, range->length + parsed->lengthAdjustment);
    if (isElectron) {
        element = parsed->endTextPart.element();
        range->location -= parsed->endTextPart.elementRange().location;
    }

    const ContainerFrame container = ContainerFrame::of(element, bundleID);
    const std::optional<QRectF> caret = caretRect(element, *range, bundleID, container);
    const Logger &log = aiCursorLogger(u"ActiveSelectionAICursorAnchor");
    if (!caret || caret->width() <= 0 || caret->height() <= 0) {
        if (logs)
            log.debug("🎯 selection %{public}s: no caret", range->description());
        return std::nullopt;
    }
    if (!container.admits(*caret)) {
        if (logs)
            log.debug("🎯 selection %{public}s: caret %{public}s outside container %{public}s", range->description(),
                      logDescription(*caret), container.description());
        return std::nullopt;
    }
    if (logs)
        log.debug("🎯 selection %{public}s: caret %{public}s", range->description(), logDescription(*caret));
    return CSM::CSMRect{*caret, ScreenOverlay::accessibilitySpace()};
}

std::optional<TextRange> ActiveSelectionAICursorAnchor::positionIdentity() const {
    return SelectionMonitor::shared()->range();
}

void ActiveSelectionAICursorAnchor::positionTriggers() {
    connect(SelectionMonitor::shared().get(), &SelectionMonitor::changed, &throttle(),
            [this] { queueOn(&throttle(), [this] { triggered(); }); });
    followTextMovements();
}

}  // namespace Orthova

#include "moc_ActiveSelectionAICursorAnchor.cpp"
