// Inputs that fuzzing found to break a reader of outside input (fuzz/), kept here so each
// fault stays fixed. Each input is also in its target's corpus under fuzz/corpus/.
#include "Platform/Application/InstanceMessage.h"
#include "Platform/Json/Json.h"
#include "Platform/UserDefaults/SettingsCoding.h"
#include "Platform/UserDefaults/SettingsFile.h"
#include "Platform/Workspace/ApplicationAliases.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace Platform;

namespace {

QByteArray nested(int depth) { return QByteArray("[").repeated(depth) + QByteArray("]").repeated(depth); }

struct DocumentCase {
    const char *name;
    QByteArray document;
    bool accepted;
    const char *reason = "";  // the start of the refusal's reason
};

struct AliasCase {
    const char *name;
    QByteArray file;
    QString desktopFileId;
    std::optional<QString> expected;
};

}  // namespace

// Two kinds of document brought the program down instead of being refused: numbers beyond a
// double escaped the parser as an exception nobody caught, and documents nested a few hundred
// thousand levels deep overflowed the stack of every reader that walks them recursively.
TEST(JsonDocumentRegression, DocumentsThatBrokeReadersAreRefusedWithTheirReason) {
    const QByteArray tooDeep = "nested more than 512 levels deep at byte ";
    const std::vector<DocumentCase> cases = {
        {"a number beyond a double", "1e400", false, "number overflow parsing '1e400'"},
        {"a negative one inside an object", R"({"insertedAt":-1e848,"payload":""})", false, "number overflow"},
        {"the largest double", "[1.7976931348623157e308]", true},
        {"512 arrays", nested(512), true},
        {"513 arrays", nested(513), false, tooDeep},
        {"513 objects", QByteArray("{\"a\":").repeated(513) + "1" + QByteArray("}").repeated(513), false, tooDeep},
        {"brackets inside a text do not count", "[\"" + nested(600) + "\\\"[\"]", true},
        {"300,000 arrays", nested(300'000), false, tooDeep},
    };
    for (const DocumentCase &documentCase : cases) {
        SCOPED_TRACE(documentCase.name);
        const Result<nlohmann::json> document = parseJson(documentCase.document);
        EXPECT_EQ(document.hasValue(), documentCase.accepted);
        const QString reason = document ? QString() : document.error().description();
        EXPECT_THAT(reason.toStdString(), testing::StartsWith(documentCase.reason));
    }
}

// Another process on the instance socket could end the running program with such a number.
TEST(JsonDocumentRegression, AnInstanceMessageWithAnOverflowingNumberIsRefused) {
    const Result<InstanceMessage> message = InstanceMessage::decode(R"({"kind":"reopen","at":1e400})");
    ASSERT_FALSE(message);
    EXPECT_EQ(message.error().description(), "not a JSON object");
}

TEST(JsonDocumentRegression, RefusedSettingsFilesReadAsCorruptAndStayAsTheyWere) {
    QTemporaryDir folder;
    const QString path = folder.filePath("suite.json");
    for (const QByteArray &text : {QByteArray(R"({"key":1e400})"), "{\"key\":" + nested(300'000) + "}"}) {
        SCOPED_TRACE(text.left(20).toStdString());
        EXPECT_EQ(decodeSettingsFile(text), std::nullopt);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        EXPECT_EQ(readSettingsFile(path).status, SettingsFileSnapshot::Status::Corrupt);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), text);
    }
}

// Desktop-file ids that themselves end in ".desktop" were shortened once more and missed.
TEST(ApplicationAliasesRegression, DesktopFileIdsMapWithOrWithoutTheFileSuffix) {
    const std::vector<AliasCase> cases = {
        {"id ending in .desktop, as the application reports it",
         R"({"aliases":[{"identifier":"ru.keepcoder.Telegram","desktopFiles":["org.telegram.desktop"]}]})",
         "org.telegram.desktop", "ru.keepcoder.Telegram"},
        {"the same id as a file name",
         R"({"aliases":[{"identifier":"ru.keepcoder.Telegram","desktopFiles":["org.telegram.desktop"]}]})",
         "org.telegram.desktop.desktop", "ru.keepcoder.Telegram"},
        {"a plain id as a file name", R"({"aliases":[{"identifier":"a.b","desktopFiles":["x"]}]})", "x.desktop", "a.b"},
        {"an unmapped id keeps its name without the suffix", R"({"aliases":[]})", "org.telegram.desktop.desktop",
         "org.telegram.desktop"},
    };
    for (const AliasCase &aliasCase : cases) {
        SCOPED_TRACE(aliasCase.name);
        const ApplicationAliases aliases = ApplicationAliases::fromJson(aliasCase.file);
        EXPECT_EQ(aliases.identity(aliasCase.desktopFileId, std::nullopt, std::nullopt), aliasCase.expected);
    }
}
