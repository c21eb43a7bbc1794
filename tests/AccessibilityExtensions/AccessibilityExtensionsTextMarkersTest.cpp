// Web-area text through text markers.
#include "AccessibilityExtensions/AXUIElementTextMarkers.h"
#include "support/AccessibilityTestDesktop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace AccessibilityExtensions;
using namespace Platform;

namespace {

using testing::IsEmpty;

class TextMarkers : public AccessibilityTest {
protected:
    TextMarkers() {
        web = add(*window, QStringLiteral("AXWebArea"));
        desktop->setFrame(*web, QRectF(0, 100, 800, 400));
        quote = add(*web, QStringLiteral("AXStaticText"));
        desktop->setText(*quote, QString(100, QLatin1Char('q')));
        const AXUIElement paragraph = add(*web, QStringLiteral("AXGroup"));
        body = add(paragraph, QStringLiteral("AXStaticText"));
        desktop->setText(*body, QStringLiteral("Dear team, thanks."));
        desktop->resetRequestCounts();
    }

    std::optional<AXUIElement> web;
    std::optional<AXUIElement> quote;
    std::optional<AXUIElement> body;
};

TEST_F(TextMarkers, ABackwardsSelectionReadsForwardsAsARangeAndBackwardsAsMarkers) {
    desktop->selectTextMarkers(*web, 20, 12);
    desktop->resetRequestCounts();
    EXPECT_EQ(selectedTextMarkerRangeAsRange(*web), (TextRange{12, 8}));
    EXPECT_EQ(desktop->requestCount(), 3);
    EXPECT_EQ(rangeForTextMarkerRange(*web, *selectedTextMarkerRange(*web)), (TextRange{20, -8}));
    EXPECT_EQ(selectedTextFromTextMarkers(*web), QString(8, QLatin1Char('q')));
}

TEST_F(TextMarkers, SettingTheSelectionTakesThreeRequestsAndNeedsBothEnds) {
    setSelectedTextMarkerRange(*web, {100, 4});
    EXPECT_EQ(desktop->requestCount(), 3);
    EXPECT_EQ(selectedTextMarkerRangeAsRange(*web), (TextRange{100, 4}));
    EXPECT_EQ(selectedTextFromTextMarkers(*web), QStringLiteral("Dear"));

    setSelectedTextMarkerRange(*web, {110, 50});  // no marker past the end of the text
    EXPECT_EQ(selectedTextMarkerRangeAsRange(*web), (TextRange{100, 4}));
}

TEST_F(TextMarkers, AbsoluteRangeMovesARangeIntoTheContainer) {
    EXPECT_EQ(absoluteRange(*body, {3, 5}, *web), (TextRange{103, 5}));
    EXPECT_EQ(desktop->requestCount(), 3);
    EXPECT_EQ(absoluteRange(*window, {3, 5}, *web), std::nullopt);

    // The end of the element's text must have an index too, though it is not used.
    const AXTextMarker end = *textMarkerForIndex(*web, 118);
    desktop->injectError(*web, QStringLiteral("AXIndexForTextMarker"), AXError::cannotComplete, end);
    EXPECT_EQ(absoluteRange(*body, {3, 5}, *web), std::nullopt);
}

TEST_F(TextMarkers, TextAndIndexesOfTheFullRange) {
    EXPECT_EQ(textFromTextMarkers(*web), QString(100, QLatin1Char('q')) + QStringLiteral("Dear team, thanks."));
    EXPECT_EQ(fullTextMarkerIndexRange(*web), (TextRange{0, 118}));
    const AXTextMarkerRange occupied = *textMarkerRange(*web, *body);
    EXPECT_EQ(stringForTextMarkerRange(*web, occupied), QStringLiteral("Dear team, thanks."));
    const AXTextMarker marker = *textMarkerForIndex(*web, 105);
    EXPECT_EQ(indexForTextMarker(*web, marker), 105);

    desktop->injectError(*web, QStringLiteral("AXEndTextMarker"), AXError::attributeUnsupported);
    EXPECT_EQ(fullTextMarkerRange(*web), std::nullopt);
    EXPECT_EQ(textFromTextMarkers(*web), QString());
    EXPECT_EQ(textFromTextMarkers(*window), QString());
}

TEST_F(TextMarkers, BoundsGoThroughMarkersInThreeRequests) {
    // 800 points hold 100 cells of 8: character 100 starts the second line.
    EXPECT_EQ(textMarkerBounds(*web, {100, 4}), QRectF(0, 116, 32, 16));
    EXPECT_EQ(desktop->requestCount(), 3);
    EXPECT_EQ(textMarkerBounds(*web, {100, 40}), std::nullopt);
}

TEST_F(TextMarkers, NothingLogsWhateverFails) {
    desktop->quit(hostPid);
    EXPECT_EQ(fullTextMarkerRange(*web), std::nullopt);
    EXPECT_EQ(selectedTextMarkerRangeAsRange(*web), std::nullopt);
    EXPECT_EQ(selectedTextFromTextMarkers(*web), std::nullopt);
    EXPECT_EQ(absoluteRange(*body, {0, 1}, *web), std::nullopt);
    EXPECT_EQ(textMarkerBounds(*web, {0, 1}), std::nullopt);
    setSelectedTextMarkerRange(*web, {0, 1});
    EXPECT_THAT(lines(), IsEmpty());
}

}  // namespace
