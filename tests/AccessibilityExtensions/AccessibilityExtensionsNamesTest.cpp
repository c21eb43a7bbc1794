// Names, errors and the log channel of the accessibility library.
#include "AccessibilityExtensions/AXAttributes.h"
#include "AccessibilityExtensions/AXErrorNames.h"
#include "AccessibilityExtensions/AXFail.h"
#include "AccessibilityExtensions/AXRoles.h"
#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AccessibilityLog.h"
#include "support/AccessibilityTestDesktop.h"

#include <gtest/gtest.h>

using namespace AccessibilityExtensions;
using namespace Platform;

namespace {

TEST(AXErrorNames, NamesEveryCodeOfTheTableAndFallsBackForOthers) {
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {0, "Success"},
        {-25200, "Failure"},
        {-25201, "IllegalArgument"},
        {-25202, "InvalidUIElement"},
        {-25203, "InvalidUIElementObserver"},
        {-25204, "CannotComplete"},
        {-25205, "AttributeUnsupported"},
        {-25206, "ActionUnsupported"},
        {-25207, "NotificationUnsupported"},
        {-25208, "NotImplemented"},
        {-25209, "NotificationAlreadyRegistered"},
        {-25210, "NotificationNotRegistered"},
        {-25211, "APIDisabled"},
        {-25212, "NoValue"},
        {-25213, "ParameterizedAttributeUnsupported"},
        {-25214, "NotEnoughPrecision"},
        {-25199, "AXError:valueAsString -> -25199"},
        {-25215, "AXError:valueAsString -> -25215"},
        {1, "AXError:valueAsString -> 1"},
        {INT32_MIN, "AXError:valueAsString -> -2147483648"},
    };
    for (const auto &[code, name] : cases)
        EXPECT_EQ(valueAsString(AXError(code)).toStdString(), name) << code;
}

TEST(AXRoles, HoldTheRoleNamesInTheirOrder) {
    const std::vector<QLatin1StringView> roles = {
        AXRoles::application, AXRoles::window,          AXRoles::staticText,
        AXRoles::textArea,    AXRoles::webArea,         AXRoles::scrollArea,
        AXRoles::layoutArea,  AXRoles::layoutItem,      AXRoles::splitGroup,
        AXRoles::textField,   AXRoles::secureTextField, AXRoles::searchField,
        AXRoles::group,       AXRoles::table,           AXRoles::cell,
        AXRoles::row,         AXRoles::column,          AXRoles::list,
        AXRoles::link,        AXRoles::heading,         AXRoles::image,
        AXRoles::sheet,       AXRoles::popover,         AXRoles::splitter,
        AXRoles::page,        AXRoles::toolbar,         AXRoles::button,
    };
    const QStringList expected = {
        "AXApplication", "AXWindow",     "AXStaticText", "AXTextArea",  "AXWebArea",         "AXScrollArea",
        "AXLayoutArea",  "AXLayoutItem", "AXSplitGroup", "AXTextField", "AXSecureTextField", "AXSearchField",
        "AXGroup",       "AXTable",      "AXCell",       "AXRow",       "AXColumn",          "AXList",
        "AXLink",        "AXHeading",    "AXImage",      "AXSheet",     "AXPopover",         "AXSplitter",
        "AXPage",        "AXToolbar",    "AXButton",
    };
    ASSERT_EQ(roles.size(), std::size_t(expected.size()));
    for (std::size_t index = 0; index < roles.size(); ++index)
        EXPECT_EQ(QString(roles[index]), expected[qsizetype(index)]);
    EXPECT_EQ(QString(AXAttributes::domClassList), QStringLiteral("AXDOMClassList"));
    EXPECT_EQ(QString(AXAttributes::blockQuoteLevel), QStringLiteral("AXBlockQuoteLevel"));
    EXPECT_EQ(QString(AXAttributes::domIdentifier), QStringLiteral("AXDOMIdentifier"));
}

TEST(AXFail, CarriesItsTextAndCase) {
    const AXFail failure = AXFail::axError(valueAsString(AXError::noValue));
    EXPECT_EQ(failure.errorCase(), AXFail::Case::axError);
    EXPECT_EQ(failure.text(), QStringLiteral("NoValue"));
    const AXFail copy = failure;
    EXPECT_EQ(copy, failure);
    EXPECT_EQ(copy.description(), QStringLiteral("axError(\"NoValue\")"));
    EXPECT_EQ(AXFail::cannotCast(QStringLiteral("AXValue")).errorCase(), AXFail::Case::cannotCast);
}

TEST(AccessibilityLog, IsOneChannelUnderTheParserPackage) {
    EXPECT_EQ(&accessibilityLogger(), &accessibilityLogger());
    EXPECT_EQ(accessibilityLogger().category(), QStringLiteral("AXUIElement"));
    EXPECT_EQ(accessibilityLogger().subsystem(), parserPackageIdentifier() + QStringLiteral(".AccessibilityExtension"));
    EXPECT_FALSE(parserPackageIdentifier().isEmpty());
}

using RoleComparison = AccessibilityTest;

TEST_F(RoleComparison, IsExactAndCaseSensitive) {
    const AXUIElement area = add(*window, QStringLiteral("AXTextArea"));
    EXPECT_TRUE(hasRole(area, AXRoles::textArea));
    const AXUIElement lower = add(*window, QStringLiteral("AXTextarea"));
    EXPECT_FALSE(hasRole(lower, AXRoles::textArea));
    const AXUIElement roleless = add(*window, QString());
    EXPECT_FALSE(hasRole(roleless, AXRoles::textArea));
}

}  // namespace
