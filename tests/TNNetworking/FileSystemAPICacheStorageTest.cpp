#include "TNNetworking/FileSystemAPICacheStorage.h"
#include "support/LogCapture.h"
#include "support/TemporaryXdgHome.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>

using namespace TNNetworking;
using namespace Platform;

namespace {
void writeFile(const QString &path, const QByteArray &contents) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const APICacheEntry sample{700000000.25,
                           QByteArray("{\"ok\":true}\x00\xff", 13),
                           {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}}};
}  // namespace

class FileSystemAPICacheStorageTest : public testing::Test {
protected:
    TemporaryXdgHome home{"XDG_CACHE_HOME"};
    TemporaryXdgHome data{"XDG_DATA_HOME"};
    LogCapture log{{.subsystem = QStringLiteral("FileSystemAPICacheStorage"), .category = QStringLiteral("Cache")}};
    FileSystemAPICacheStorage storage{QStringLiteral("TNAPICache")};

    QString fileOf(const QString &name) const { return home.path() + QStringLiteral("/Orthova/TNAPICache/") + name; }
    QString nameOf(const QString &key) const { return QFileInfo(storage.filePath(key)).fileName(); }
};

TEST_F(FileSystemAPICacheStorageTest, FolderLivesUnderTheXDGCacheHome) {
    EXPECT_EQ(storage.directoryPath(), home.path() + QStringLiteral("/Orthova/TNAPICache"));
    EXPECT_TRUE(QFileInfo(storage.directoryPath()).isDir());
}

TEST_F(FileSystemAPICacheStorageTest, WrittenEntryReadsBackAndHasTheFileFormat) {
    storage.write(sample, QStringLiteral("k1"));
    EXPECT_EQ(storage.read(QStringLiteral("k1")), sample);

    const QByteArray text = readFile(storage.filePath(QStringLiteral("k1")));
    EXPECT_FALSE(text.contains(' '));
    const QJsonObject object = QJsonDocument::fromJson(text).object();
    EXPECT_EQ(object.value(QStringLiteral("insertedAt")).toDouble(), 700000000.25);
    EXPECT_EQ(object.value(QStringLiteral("payload")).toString().toLatin1(), sample.payload.toBase64());
    EXPECT_EQ(object.value(QStringLiteral("headers")).toObject().value(QStringLiteral("Content-Type")).toString(),
              QStringLiteral("application/json"));
}

// A name is the key's hash under the user's own secret: it tells nothing of the request, not
// even to one who hashes guessed requests, and stays the same for the next storage.
TEST_F(FileSystemAPICacheStorageTest, NamesAreKeyedByTheUsersSecret) {
    const QString key = QStringLiteral("POST https://api.example/check {\"text\":\"my secret letter\"}");
    QFile secretFile(FileSystemAPICacheStorage::nameSecretPath());
    ASSERT_TRUE(secretFile.open(QIODevice::ReadOnly));
    const QByteArray secret = secretFile.readAll();
    EXPECT_EQ(secret.size(), 32);
    EXPECT_EQ(secretFile.permissions() & 0x0077, QFileDevice::Permissions());
    EXPECT_EQ(nameOf(key),
              QMessageAuthenticationCode::hash(key.toUtf8(), secret, QCryptographicHash::Sha256).toHex() + ".json");
    EXPECT_NE(nameOf(key), QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex() + ".json");
    EXPECT_NE(nameOf(QStringLiteral("a/b")), nameOf(QStringLiteral("a_b")));
    EXPECT_EQ(FileSystemAPICacheStorage(QStringLiteral("TNAPICache")).filePath(key), storage.filePath(key));
}

// Entries and folders are the user's alone.
TEST_F(FileSystemAPICacheStorageTest, EntriesAndFoldersArePrivate) {
    storage.write(sample, QStringLiteral("k"));
    EXPECT_EQ(QFileInfo(storage.filePath(QStringLiteral("k"))).permissions() & 0x0077, QFileDevice::Permissions());
    for (const QString &folder : {storage.directoryPath(), FileSystemAPICacheStorage::cachesFolder()})
        EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, QFileDevice::Permissions()) << folder.toStdString();
}

// A folder an older storage filled, named by the plain hash and open to all, loses its entries
// once; later entries stay.
TEST(FileSystemAPICacheStorage, EntriesNamedBeforeTheSecretAreDroppedOnce) {
    TemporaryXdgHome home{"XDG_CACHE_HOME"};
    TemporaryXdgHome data{"XDG_DATA_HOME"};
    const QString folder = home.path() + QStringLiteral("/Orthova/TNAPICache");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString old = folder + QStringLiteral("/") + QString(64, u'a') + QStringLiteral(".json");
    writeFile(old, encodeAPICacheEntry(sample));
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::Permissions(0x7755)));

    {
        FileSystemAPICacheStorage storage(QStringLiteral("TNAPICache"));
        EXPECT_FALSE(QFile::exists(old));
        EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, QFileDevice::Permissions());
        storage.write(sample, QStringLiteral("k"));
    }
    FileSystemAPICacheStorage again(QStringLiteral("TNAPICache"));
    EXPECT_EQ(again.read(QStringLiteral("k")), sample);
}

TEST_F(FileSystemAPICacheStorageTest, UnusableFilesReadAsNothingAndStay) {
    const QByteArray contents[] = {
        "",
        "{}",
        "not json",
        R"({"payload":"","headers":{}})",
        R"({"insertedAt":"1","payload":"","headers":{}})",
        R"({"insertedAt":1,"payload":"@@","headers":{}})",
        R"({"insertedAt":1,"payload":"","headers":{"a":1}})",
        R"({"insertedAt":1,"payload":"","headers":[]})",
    };
    for (const QByteArray &content : contents) {
        writeFile(storage.filePath(QStringLiteral("bad")), content);
        EXPECT_EQ(storage.read(QStringLiteral("bad")), std::nullopt) << content.constData();
        EXPECT_TRUE(QFile::exists(storage.filePath(QStringLiteral("bad"))));
    }
    EXPECT_TRUE(log.records().empty());

    storage.write(sample, QStringLiteral("bad"));
    EXPECT_EQ(storage.read(QStringLiteral("bad")), sample);
}

TEST_F(FileSystemAPICacheStorageTest, ReadsOtherWritersFiles) {
    writeFile(storage.filePath(QStringLiteral("k")),
              R"({"headers":{"Location":"https:\/\/h\/p"},"extra":true,"payload":"YQ==","insertedAt":12.5})");
    const APICacheEntry expected{12.5, "a", {{QStringLiteral("Location"), QStringLiteral("https://h/p")}}};
    EXPECT_EQ(storage.read(QStringLiteral("k")), expected);
}

TEST_F(FileSystemAPICacheStorageTest, UnreadableFileLogsTheWholeKey) {
    const QString key = QStringLiteral("0123456789abcdefXYZ");
    // A folder in the file's place cannot be read as a file, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(storage.filePath(key)));
    EXPECT_EQ(storage.read(key), std::nullopt);
    ASSERT_EQ(log.records().size(), 1);
    EXPECT_EQ(log.records()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.records()[0].revealedMessage.startsWith(QStringLiteral("[APICache] ERROR read key=") + key +
                                                            QStringLiteral("… error=")));
    EXPECT_TRUE(QFileInfo::exists(storage.filePath(key)));
}

// Replacing an entry must never leave the key empty: when the new file cannot be written,
// the previous entry stays readable.
TEST_F(FileSystemAPICacheStorageTest, FailedWriteKeepsThePreviousEntry) {
    storage.write(sample, QStringLiteral("k"));

    const APICacheEntry large{1, QByteArray(64 * 1024, 'x'), {}};
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previousLimit{};
    getrlimit(RLIMIT_FSIZE, &previousLimit);
    rlimit small = previousLimit;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    storage.write(large, QStringLiteral("k"));
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(storage.read(QStringLiteral("k")), sample);
    ASSERT_EQ(log.records().size(), 1);
    EXPECT_TRUE(log.records()[0].revealedMessage.startsWith(QStringLiteral("[APICache] ERROR write key=k… error=")));
    EXPECT_EQ(QDir(storage.directoryPath()).entryList(QDir::Files | QDir::Hidden), QStringList{nameOf("k")});
}

TEST_F(FileSystemAPICacheStorageTest, RemoveDeletesTheFileAndIgnoresAMissingOne) {
    storage.write(sample, QStringLiteral("k"));
    storage.remove(QStringLiteral("k"));
    EXPECT_FALSE(QFile::exists(storage.filePath(QStringLiteral("k"))));
    storage.remove(QStringLiteral("k"));
    EXPECT_TRUE(log.records().empty());
}

TEST_F(FileSystemAPICacheStorageTest, AfterRemoveAllWritesFailUntilANewStorage) {
    storage.write(sample, QStringLiteral("k"));
    storage.removeAll();
    EXPECT_FALSE(QFileInfo::exists(storage.directoryPath()));
    EXPECT_EQ(storage.read(QStringLiteral("k")), std::nullopt);

    storage.write(sample, QStringLiteral("k"));
    ASSERT_EQ(log.records().size(), 1);
    EXPECT_TRUE(log.records()[0].revealedMessage.startsWith(QStringLiteral("[APICache] ERROR write key=k… error=")));

    FileSystemAPICacheStorage again(QStringLiteral("TNAPICache"));
    again.write(sample, QStringLiteral("k"));
    EXPECT_EQ(again.read(QStringLiteral("k")), sample);
}

TEST_F(FileSystemAPICacheStorageTest, SweepRemovesOnlyEntriesOlderThanTheCutoff) {
    const double cutoff = 1000;
    storage.write({cutoff - 1, "old", {}}, QStringLiteral("old"));
    storage.write({cutoff, "edge", {}}, QStringLiteral("edge"));
    storage.write({cutoff + 5, "new", {}}, QStringLiteral("new"));
    writeFile(fileOf(QStringLiteral("notes.txt")), encodeAPICacheEntry({0, "txt", {}}));
    writeFile(fileOf(QStringLiteral("broken.json")), "{");
    writeFile(fileOf(QStringLiteral(".hidden.json")), encodeAPICacheEntry({0, "hidden", {}}));

    storage.removeExpired(cutoff);

    QStringList remaining = QDir(storage.directoryPath()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QStringList expected{QStringLiteral("broken.json"), nameOf("edge"), nameOf("new"), QStringLiteral("notes.txt")};
    expected.sort();
    EXPECT_EQ(remaining, expected);
    EXPECT_TRUE(log.records().empty());
}

TEST(FileSystemAPICacheStorage, BlockedFolderLogsCreationAndEveryWrite) {
    TemporaryXdgHome home{"XDG_CACHE_HOME"};
    TemporaryXdgHome data{"XDG_DATA_HOME"};
    LogCapture log{{.subsystem = QStringLiteral("FileSystemAPICacheStorage"), .category = QStringLiteral("Cache")}};
    ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("/Orthova")));
    writeFile(home.path() + QStringLiteral("/Orthova/Blocked"), "a file in the way");

    FileSystemAPICacheStorage storage(QStringLiteral("Blocked"));
    storage.write(sample, QStringLiteral("k"));

    ASSERT_EQ(log.records().size(), 2);
    EXPECT_TRUE(log.records()[0].message.startsWith(QStringLiteral("Failed to create cache directory: ")));
    EXPECT_TRUE(log.records()[1].revealedMessage.startsWith(QStringLiteral("[APICache] ERROR write key=k… error=")));
    EXPECT_EQ(storage.read(QStringLiteral("k")), std::nullopt);
}
