// Whether a focused element may be checked: roles, window decorations and application rules.
#include "ContentParser/SupportsChecking.h"
#include "ParserTestDesktop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace ContentParser;
using namespace Platform;

namespace {

using testing::ElementsAre;

class Checkability : public ParserTest {
protected:
    Checkability() { load(QStringLiteral("checkability")); }
};

TEST_F(Checkability, RulesApplyInOrder) {
    const QString host = QStringLiteral("org.example.Host");
    const QString mail = QStringLiteral("com.apple.mail");
    const QString word = QStringLiteral("com.microsoft.Word");
    const QString pages = QStringLiteral("com.apple.iWork.Pages");
    const QString browser = QStringLiteral("com.google.Chrome");
    const struct {
        const char *element;
        QString app;
        bool checkable;
    } cases[] = {
        {"password", host, false},
        {"password", word, false},
        {"search", mail, false},
        {"field", host, true},
        {"area", host, true},
        {"toolbarArea", host, false},
        {"sheetArea", host, false},
        {"popoverArea", host, false},
        {"web", browser, false},
        {"web", mail, false},  // a Mail element in a window without Mail's markers
        {"mailBody", mail, true},
        {"scroll", word, true},
        {"scroll", pages, true},
        {"scroll", QStringLiteral("com.apple.Pages"), true},
        {"scroll", host, false},
        {"layout", word, true},
        {"layout", pages, false},
        {"button", host, false},
        {"roleless", host, false},
        {"mailSubject", mail, true},
        {"mailOtherField", mail, false},
        {"mailUnnamedField", mail, false},
        {"mailDeepField", mail, true},
        {"messageField", QStringLiteral("com.apple.MobileSMS"), true},
        {"field", QStringLiteral("com.apple.MobileSMS"), false},
        {"field", QStringLiteral("net.whatsapp.WhatsApp"), false},
        {"area", QStringLiteral("net.whatsapp.WhatsApp"), true},
        {"field", QStringLiteral("com.microsoft.teams"), false},
        {"area", QStringLiteral("com.microsoft.teams"), true},
        {"area", word, true},
        {"readOnlyArea", word, false},
        {"germanReadOnlyArea", word, false},
        {"oneSpaceArea", word, true},
        {"readOnlyArea", host, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(supportsChecking(named(QString::fromUtf8(c.element)), c.app), c.checkable)
            << c.element << " in " << c.app.toStdString();
}

TEST_F(Checkability, MissingFactsCountAgainstChecking) {
    EXPECT_FALSE(supportsChecking(std::nullopt, QStringLiteral("org.example.Host")));
    EXPECT_FALSE(supportsChecking(named(QStringLiteral("area")), std::nullopt));
}

TEST_F(Checkability, AReadOnlyWordDocumentIsLoggedWithItsTitlePrivate) {
    EXPECT_FALSE(supportsChecking(named(QStringLiteral("readOnlyArea")), QStringLiteral("com.microsoft.Word")));
    const QList<LogRecord> records = log.records();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first().category, QStringLiteral("ContentParser"));
    EXPECT_EQ(records.first().message,
              QStringLiteral("supportsChecking(element:in:) > word document is read-only: <private>"));
    EXPECT_EQ(records.first().revealedMessage,
              QStringLiteral("supportsChecking(element:in:) > word document is read-only: Report.docx -  Read-Only"));
}

}  // namespace
