// The AT-SPI back end's pure pieces, without a bus: the role table, the unit conversion and
// how libatspi's error messages become answer codes.
#include "Platform/Accessibility/AtSpi/AtSpiErrors.h"
#include "Platform/Accessibility/AtSpi/AtSpiRoleMapping.h"
#include "Platform/Accessibility/AtSpi/AtSpiTextUnits.h"

#include <atspi/atspi-constants.h>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

struct RoleCase {
    const char *name;
    AtSpiRoleFacts facts;
    const char *role;
    const char *subrole;  // empty: none
};

class AtSpiModelRoles : public testing::TestWithParam<RoleCase> {};

TEST_P(AtSpiModelRoles, MapToTheDesignsNames) {
    const RoleCase &c = GetParam();
    EXPECT_EQ(axRole(c.facts), QString::fromLatin1(c.role));
    EXPECT_EQ(axSubrole(c.facts).value_or(QString()), QString::fromLatin1(c.subrole));
}

AtSpiRoleFacts facts(int role, bool multiLine = false, bool editable = false, bool parentEditable = false,
                     QStringList xmlRoles = {}) {
    return {role, multiLine, editable, parentEditable, std::move(xmlRoles)};
}

INSTANTIATE_TEST_SUITE_P(
    Table, AtSpiModelRoles,
    testing::Values(
        RoleCase{"Application", facts(ATSPI_ROLE_APPLICATION), "AXApplication", ""},
        RoleCase{"Dialog", facts(ATSPI_ROLE_DIALOG), "AXWindow", ""},
        RoleCase{"MultiLineText", facts(ATSPI_ROLE_TEXT, true, true), "AXTextArea", ""},
        RoleCase{"SingleLineEntry", facts(ATSPI_ROLE_ENTRY, false, true), "AXTextField", ""},
        RoleCase{"Password", facts(ATSPI_ROLE_PASSWORD_TEXT, false, true), "AXTextField", "AXSecureTextField"},
        RoleCase{"SearchBox", facts(ATSPI_ROLE_ENTRY, false, true, false, {"searchbox"}), "AXTextField",
                 "AXSearchField"},
        RoleCase{"DocumentText", facts(ATSPI_ROLE_DOCUMENT_TEXT), "AXTextArea", ""},
        RoleCase{"WebEditingRoot", facts(ATSPI_ROLE_SECTION, true, true, false), "AXTextArea", ""},
        RoleCase{"InsideAnEditingRoot", facts(ATSPI_ROLE_PARAGRAPH, true, true, true), "AXGroup", ""},
        RoleCase{"WebDocument", facts(ATSPI_ROLE_DOCUMENT_WEB, false, false), "AXWebArea", ""},
        RoleCase{"Label", facts(ATSPI_ROLE_LABEL), "AXStaticText", ""},
        RoleCase{"TableRow", facts(ATSPI_ROLE_TABLE_ROW), "AXRow", ""},
        RoleCase{"Button", facts(ATSPI_ROLE_PUSH_BUTTON), "AXButton", ""},
        RoleCase{"Separator", facts(ATSPI_ROLE_SEPARATOR), "AXSplitter", ""},
        RoleCase{"Other", facts(ATSPI_ROLE_CALENDAR), "AXUnknown", ""}),
    [](const testing::TestParamInfo<RoleCase> &info) { return std::string(info.param.name); });

TEST(AtSpiModelUnits, CharactersAndUtf16UnitsConvertAroundSurrogatePairs) {
    const AtSpiTextUnits units(QStringLiteral("a😀b😀"), false);  // units: a=0, 😀=1..2, b=3, 😀=4..5
    EXPECT_EQ(units.characterCount(), 4);
    EXPECT_EQ(units.toCharacters(3), 2);
    EXPECT_EQ(units.toCharacters(2), 1) << "inside a pair rounds down to its start";
    EXPECT_EQ(units.toCharacters(6), 4);
    EXPECT_EQ(units.toCharacters(99), 4) << "clamped";
    EXPECT_EQ(units.toUtf16(2), 3);
    EXPECT_EQ(units.toUtf16(4), 6);
    EXPECT_EQ(units.toUtf16(-1), 0);
    EXPECT_EQ(units.toCharacters(CFRange{1, 3}), (CFRange{1, 2}));
    EXPECT_EQ(units.toUtf16(CFRange{3, 1}), (CFRange{4, 2}));
}

TEST(AtSpiModelUnits, AToolkitCountingUtf16ConvertsNothing) {
    const AtSpiTextUnits units(QStringLiteral("a😀b"), true);
    EXPECT_EQ(units.toCharacters(CFRange{1, 2}), (CFRange{1, 2}));
    EXPECT_EQ(units.toUtf16(3), 3);
    EXPECT_EQ(units.characterCount(), 4);
}

TEST(AtSpiModelErrors, LibatspiMessagesBecomeAnswerCodes) {
    const std::pair<const char *, AXError> cases[] = {
        {"Did not receive a reply. Possible causes include: the remote application did not send a reply",
         AXError::cannotComplete},
        {"The name :1.9 was not provided by any .service files", AXError::invalidUIElement},
        {"The application no longer exists", AXError::invalidUIElement},
        {"Unknown object '/org/a11y/atspi/accessible/12'", AXError::invalidUIElement},
        {"No such interface 'org.a11y.atspi.Text' at object path '/org/a11y/atspi/accessible/3'",
         AXError::attributeUnsupported},
        {"Something else went wrong", AXError::failure},
    };
    for (const auto &[message, code] : cases)
        EXPECT_EQ(axErrorForAtSpiMessage(QString::fromLatin1(message)), code) << message;
}

}  // namespace
