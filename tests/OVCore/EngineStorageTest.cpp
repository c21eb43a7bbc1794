#include "OVCore/WebSocketStorageClient.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"
#include "TNNetworking/FileSystemAPICacheStorage.h"
#include "TNNetworking/JSONEncodingError.h"
#include "support/TemporaryXdgHome.h"

#include <QDir>

#include <QFileInfo>

using namespace OVCore;
using nlohmann::json;

namespace {

// rwx for the owner, nothing for group and others.
bool ownerOnly(const QString &path) {
    const int permissions = QFileInfo(path).permissions().toInt();
    return (permissions & 0x7077) == 0x7000;
}

class EngineStorage : public testing::Test {
protected:
    TemporaryXdgHome cache{"XDG_CACHE_HOME"};
    TemporaryXdgHome data{"XDG_DATA_HOME"};
    WebSocketStorageClient storage;
};

TEST_F(EngineStorage, KeepsValuesInAPrivateFolderOfItsOwn) {
    EXPECT_EQ(storage.directoryPath(), cache.path() + "/Orthova/OVCoreEngineStorage");
    EXPECT_TRUE(ownerOnly(storage.directoryPath()));
}

TEST_F(EngineStorage, SetGetAndReplace) {
    storage.set("session", json{{"id", "a1"}, {"retries", 2}});
    EXPECT_EQ(storage.get("session"), (json{{"id", "a1"}, {"retries", 2}}));
    storage.set("session", json::array({1, "two", nullptr}));
    EXPECT_EQ(storage.get("session"), json::array({1, "two", nullptr}));
    // Another client over the same folder reads what this one wrote.
    EXPECT_EQ(WebSocketStorageClient().get("session"), json::array({1, "two", nullptr}));
}

TEST_F(EngineStorage, AMissingKeyGivesNothing) {
    EXPECT_EQ(storage.get("never"), std::nullopt);
    storage.delete_("never");
}

TEST_F(EngineStorage, ValuesThatAreNoContainerFailAndKeepTheOldValue) {
    storage.set("k", json{{"kept", true}});
    for (const json &bare : {json("text"), json(3), json(true), json(nullptr)})
        EXPECT_THROW(storage.set("k", bare), TNNetworking::JSONEncodingError) << bare.dump();
    EXPECT_EQ(storage.get("k"), (json{{"kept", true}}));
}

TEST_F(EngineStorage, AStoredPayloadThatIsNoContainerFailsToRead) {
    TNNetworking::FileSystemAPICacheStorage files(WebSocketStorageClient::defaultCacheName);
    files.write({.insertedAt = 0, .payload = "\"bare\"", .headers = {}}, "bare");
    files.write({.insertedAt = 0, .payload = "{broken", .headers = {}}, "broken");
    EXPECT_THROW(storage.get("bare"), Platform::DecodingError);
    EXPECT_THROW(storage.get("broken"), Platform::DecodingError);
}

// Keys that a file name could not tell apart stay apart, and no file's name tells its key.
TEST_F(EngineStorage, KeysThatWouldShareAFileNameStayApart) {
    const QStringList keys{"a/b", "a_b", "a:b", "a_3A", "a\\b?c%d*e|f\"g<h>i", "plain.key"};
    for (const QString &key : keys)
        storage.set(key, json::array({key.toStdString()}));
    for (const QString &key : keys)
        EXPECT_EQ(storage.get(key), json::array({key.toStdString()})) << key.toStdString();
    const QStringList names = QDir(storage.directoryPath()).entryList(QDir::Files);
    EXPECT_EQ(names.size(), keys.size());
    EXPECT_TRUE(names.filter(QStringLiteral("plain")).isEmpty()) << names.join(u' ').toStdString();
}

TEST_F(EngineStorage, DeleteAndClear) {
    storage.set("one", json::object());
    storage.set("two", json::object());
    storage.delete_("one");
    EXPECT_EQ(storage.get("one"), std::nullopt);
    EXPECT_EQ(storage.get("two"), json::object());
    storage.clear();
    EXPECT_EQ(storage.get("two"), std::nullopt);
    // A value set after clearing is kept, in a folder as private as before.
    storage.set("three", json{{"after", "clear"}});
    EXPECT_EQ(WebSocketStorageClient().get("three"), (json{{"after", "clear"}}));
    EXPECT_TRUE(ownerOnly(storage.directoryPath()));
    WebSocketStorageClient().clear();
}

}  // namespace
