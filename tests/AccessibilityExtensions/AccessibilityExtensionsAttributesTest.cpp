// Typed, direct and multi-attribute reads, the writes, and an element's process and window.
#include "AccessibilityExtensions/AXFail.h"
#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "support/AccessibilityTestDesktop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace AccessibilityExtensions;
using namespace Platform;

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Attributes : public AccessibilityTest {
protected:
    AXUIElement field() {
        const AXUIElement area = add(*window, QStringLiteral("AXTextArea"));
        desktop->setText(area, QStringLiteral("Some text"));
        return area;
    }
};

TEST_F(Attributes, ATypedReadOfAMissingAttributeIsSilent) {
    const AXUIElement area = field();
    desktop->injectError(area, QStringLiteral("AXTitle"), AXError::noValue);
    EXPECT_EQ(title(area), std::nullopt);
    EXPECT_EQ(subrole(area), std::nullopt);  // unsupported
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(Attributes, AFailedTypedReadWritesOneLineWithThePrivateElement) {
    const AXUIElement area = field();
    desktop->quit(hostPid);
    EXPECT_EQ(role(area), std::nullopt);
    const std::string element = area.description().toStdString();
    EXPECT_THAT(lines(), ElementsAre("❌ getAttribute 'AXRole' failed: InvalidUIElement for element: " + element));
    EXPECT_THAT(storedLines(), ElementsAre("❌ getAttribute 'AXRole' failed: InvalidUIElement for element: <private>"));
}

TEST_F(Attributes, AValueOfAnotherKindWritesTheCastLineWithTheKindsName) {
    const AXUIElement area = field();
    struct Case {
        const char *attribute;
        AXAttributeValue stored;
        std::function<bool(const AXUIElement &)> readIsEmpty;
        std::string kind;
    };
    const std::vector<Case> cases = {
        {"AXTitle", int64_t(4), [](const AXUIElement &e) { return !title(e); }, "String.Type"},
        {"AXEnabled", QStringLiteral("yes"), [](const AXUIElement &e) { return !getAttribute<bool>(e, "AXEnabled"); },
         "Bool.Type"},
        {"AXEnabled", int64_t(2), [](const AXUIElement &e) { return !getAttribute<bool>(e, "AXEnabled"); },
         "Bool.Type"},
        {"AXDOMClassList", AXAttributeValue::List{QStringLiteral("a"), int64_t(1)},
         [](const AXUIElement &e) { return !domClassList(e); }, "Array<String>.Type"},
        {"AXTopLevelUIElement", QStringLiteral("window"), [](const AXUIElement &e) { return !topLevelElement(e); },
         "AXUIElementRef.Type"},
        {"AXBlockQuoteLevel", 1.5, [](const AXUIElement &e) { return !blockQuoteLevel(e); }, "Int.Type"},
        {"AXURL", QStringLiteral("https://example.org"), [](const AXUIElement &e) { return !url(e); }, "URL.Type"},
        {"AXWindows", AXAttributeValue::List{QStringLiteral("w")}, [](const AXUIElement &e) { return !windows(e); },
         "Array<AXUIElementRef>.Type"},
        {"AXLabelValue", AXAttributeValue(), [](const AXUIElement &e) { return !labelValue(e); }, "String.Type"},
    };
    for (const Case &each : cases) {
        log.clear();
        desktop->setAttribute(area, each.attribute, each.stored);
        EXPECT_TRUE(each.readIsEmpty(area)) << each.attribute;
        EXPECT_THAT(lines(), ElementsAre("❌ getAttribute '" + std::string(each.attribute) + "' > could not cast to " +
                                         each.kind));
    }
}

TEST_F(Attributes, NumbersConvertWhenExact) {
    const AXUIElement area = field();
    desktop->setAttribute(area, "AXEnabled", int64_t(0));
    EXPECT_EQ(isEnabled(area), false);
    desktop->setAttribute(area, "AXBlockQuoteLevel", 3.0);
    EXPECT_EQ(blockQuoteLevel(area), 3);
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(Attributes, DefaultsOfTheNamedAccessors) {
    const AXUIElement bare = add(*window, QStringLiteral("AXGroup"));
    EXPECT_EQ(value(bare), std::nullopt);
    EXPECT_EQ(stringValue(bare), QString());
    EXPECT_TRUE(isEnabled(bare));
    desktop->setAttribute(bare, "AXIdentifier", QStringLiteral("Document  Body"));
    EXPECT_EQ(identifierComponents(bare), QStringList({"Document", "", "Body"}));
    desktop->setAttribute(*window, "AXTitle", QStringLiteral("Draft"));
    EXPECT_EQ(windowTitle(bare), QStringLiteral("Draft"));
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(Attributes, DirectReadsNeverLog) {
    const AXUIElement area = field();
    desktop->injectError(area, QStringLiteral("AXWindow"), AXError::cannotComplete);
    EXPECT_EQ(::window(area), std::nullopt);
    desktop->setAttribute(area, "AXDescription", int64_t(5));
    EXPECT_EQ(descriptionWithoutLogging(area), std::nullopt);
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(Attributes, AttributeValuesKeepTheLaterDuplicateAndRawEntries) {
    const AXUIElement area = field();
    const auto values = attributeValues(area, {"AXRole", "AXNoSuchThing", "AXRole"});
    EXPECT_EQ(values.size(), 2);
    EXPECT_EQ(values.value("AXRole"), AXAttributeValue(QStringLiteral("AXTextArea")));
    EXPECT_EQ(values.value("AXNoSuchThing"), AXAttributeValue(AXErrorEntry{AXError::attributeUnsupported}));
    EXPECT_EQ(desktop->requestCount(), 1);
}

TEST_F(Attributes, AQuitApplicationGivesAnEmptyDictionaryAndAnAXFailSilently) {
    const AXUIElement area = field();
    desktop->quit(hostPid);
    EXPECT_TRUE(attributeValues(area, {"AXRole", "AXValue"}).isEmpty());
    try {
        copyMultipleAttributeValues(area, {"AXRole"});
        ADD_FAILURE() << "no error";
    } catch (const AXFail &failure) {
        EXPECT_EQ(failure, AXFail::axError(QStringLiteral("InvalidUIElement")));
    }
    const AXRoleAndChildren paired = roleAndChildren(area);
    EXPECT_EQ(paired.role, std::nullopt);
    EXPECT_TRUE(paired.children.empty());
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(Attributes, PairedReadsTakeOneRequestAndFallBackToDefaults) {
    const AXUIElement group = add(*window, QStringLiteral("AXGroup"));
    const AXUIElement child = add(group, QStringLiteral("AXStaticText"));
    desktop->resetRequestCounts();

    const AXValueAndRole valueRole = valueAndRole(group);
    EXPECT_EQ(valueRole.value, QString());
    EXPECT_EQ(valueRole.role, QStringLiteral("AXGroup"));
    const AXValueAndChildren valueChildren = valueAndChildren(group);
    EXPECT_EQ(valueChildren.children, std::vector<AXUIElement>{child});
    const AXRoleAndChildren roleChildren = roleAndChildren(child);
    EXPECT_EQ(roleChildren.role, QStringLiteral("AXStaticText"));
    EXPECT_TRUE(roleChildren.children.empty());
    EXPECT_EQ(desktop->requestCount(), 3);
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(Attributes, FocusMakesItsFourWritesWhateverTheHostAnswers) {
    const AXUIElement group = add(*window, QStringLiteral("AXGroup"));
    const AXUIElement area = add(group, QStringLiteral("AXTextArea"));
    desktop->injectError(area, QStringLiteral("AXFocused"), AXError::cannotComplete);
    desktop->resetRequestCounts();

    focus(area);
    for (const char *write : {"AXFocused", "AXSelected", "AXFocusedUIElement"})
        EXPECT_EQ(desktop->requestCount(area, write), 1) << write;
    EXPECT_EQ(desktop->requestCount(*window, "AXFocusedUIElement"), 1);

    // The top of the tree has no grandparent: three writes only.
    desktop->resetRequestCounts();
    focus(*window);
    EXPECT_EQ(desktop->requestCount(*window, "AXFocused"), 1);
    EXPECT_EQ(desktop->requestCount(), 3 + 2);  // three writes, two parent reads
}

TEST_F(Attributes, EnhancedUserInterfaceIsAcceptedByApplications) {
    EXPECT_TRUE(setEnhancedUserInterface(*application, true));
    EXPECT_FALSE(setEnhancedUserInterface(field(), true));
}

TEST_F(Attributes, ProcessIdentifier) {
    EXPECT_EQ(pid(field()), hostPid);
    EXPECT_EQ(pid(desktop->createSystemWide()), std::nullopt);
    EXPECT_THAT(lines(), IsEmpty());
    desktop->setTrusted(false);
    EXPECT_EQ(pid(*window), std::nullopt);
    EXPECT_THAT(lines(), ElementsAre("pid > error: APIDisabled"));
}

TEST_F(Attributes, WindowNumbers) {
    EXPECT_EQ(x11WindowId(*window), windowNumber);
    EXPECT_EQ(x11WindowId(*application), std::nullopt);
    desktop->setTrusted(false);
    EXPECT_EQ(x11WindowId(*window), std::nullopt);
    EXPECT_THAT(lines(), ElementsAre("x11WindowId() > no value", "x11WindowId() > error: APIDisabled"));
    EXPECT_THAT(storedLines(), ElementsAre("x11WindowId() > no value", "x11WindowId() > error: APIDisabled"));
}

TEST_F(Attributes, IsInWindowAsksNothingForAnEmptySet) {
    const AXUIElement area = field();
    desktop->resetRequestCounts();
    EXPECT_FALSE(isInWindow(area, {}));
    EXPECT_EQ(desktop->requestCount(), 0);

    EXPECT_TRUE(isInWindow(area, {5, windowNumber}));
    EXPECT_FALSE(isInWindow(area, {5}));
    // Without its own number the element is placed by its window.
    desktop->injectError(area, QStringLiteral("getWindow"), AXError::noValue);
    EXPECT_TRUE(isInWindow(area, {windowNumber}));
    EXPECT_EQ(desktop->requestCount(area, "AXWindow"), 1);
}

TEST_F(Attributes, NamesAndTheirDescriptions) {
    desktop->setAttribute(*window, "AXFocusedWindow", *window);
    EXPECT_EQ(focusedWindowID(*window), windowNumber);
    const AXUIElement area = field();
    EXPECT_TRUE(attributeNames(area).contains("AXValue"));
    EXPECT_EQ(parameterizedAttributeNamesDescription(area),
              QStringLiteral("[AXStringForRange, AXAttributedStringForRange, AXRTFForRange]"));
    EXPECT_EQ(parameterizedAttributeNamesDescription(*window), QStringLiteral("no parameterized attributes"));
    desktop->setTrusted(false);
    EXPECT_TRUE(attributeNames(area).isEmpty());
    EXPECT_THAT(lines(), ElementsAre("getAttribute > error: APIDisabled"));
}

}  // namespace
