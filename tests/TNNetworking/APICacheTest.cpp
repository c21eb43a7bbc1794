#include "TNNetworking/APICache.h"
#include "TNNetworking/FileSystemAPICacheStorage.h"
#include "support/LogCapture.h"
#include "support/TemporaryXdgHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
// Counts every storage call; holds nothing.
struct CountingStorage : APICacheStorage {
    std::optional<APICacheEntry> read(const QString &) override {
        ++calls;
        return std::nullopt;
    }
    void write(const APICacheEntry &, const QString &) override { ++calls; }
    void remove(const QString &) override { ++calls; }
    int calls = 0;
};

const QString key = QStringLiteral("0123456789abcdef0123");
const HTTPHeaderFields headers{{QStringLiteral("X-Answer"), QStringLiteral("first")}};
}  // namespace

class APICacheTest : public testing::Test {
protected:
    TemporaryXdgHome home{"XDG_CACHE_HOME"};
    LogCapture log{{.subsystem = QStringLiteral("TNNetworking"), .category = QStringLiteral("Cache")}};
    std::shared_ptr<FileSystemAPICacheStorage> storage =
        std::make_shared<FileSystemAPICacheStorage>(QStringLiteral("TNAPICache"));
    double now = 100000;
    APICache cache{storage, [this] { return now; }};
};

TEST_F(APICacheTest, FreshWithinTheLifetimeThenExpiredAndRemoved) {
    cache.set("payload", headers, key, 60);
    now += 60;
    const auto hit = cache.get(key, 60);
    ASSERT_TRUE(hit);
    EXPECT_EQ(*hit, (APICacheEntry{100000, "payload", headers}));

    now += 0.5;
    EXPECT_EQ(cache.get(key, 60), std::nullopt);
    EXPECT_FALSE(QFile::exists(storage->filePath(key)));

    EXPECT_EQ(log.lines(),
              (QStringList{QStringLiteral("[APICache] SAVE key=0123456789ab… size=7B ttl=60s"),
                           QStringLiteral("[APICache] HIT key=0123456789ab… age=60s ttl=60s"),
                           QStringLiteral("[APICache] EXPIRED key=0123456789ab… age=60s ttl=60s -> removing")}));
    for (const LogRecord &record : log.records()) {
        EXPECT_EQ(record.level, LogLevel::Info);
        EXPECT_FALSE(record.message.contains(QStringLiteral("0123456789ab")));
    }
}

TEST_F(APICacheTest, TheLookupsLifetimeDecides) {
    cache.set("payload", headers, key, 259200);
    now += 2 * 3600;
    EXPECT_EQ(cache.get(key, 3600), std::nullopt);
}

TEST_F(APICacheTest, EntryFromTheFutureIsFresh) {
    cache.set("payload", headers, key, 60);
    now -= 500;
    EXPECT_TRUE(cache.get(key, 60));
    EXPECT_EQ(log.lines().last(), QStringLiteral("[APICache] HIT key=0123456789ab… age=-500s ttl=60s"));
}

TEST_F(APICacheTest, MissesAreLoggedAndUnusableFilesStay) {
    EXPECT_EQ(cache.get(QStringLiteral("short"), 60.9), std::nullopt);
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("[APICache] MISS(key not found) key=short… ttl=60s")});

    QFile file(storage->filePath(key));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{}");
    file.close();
    EXPECT_EQ(cache.get(key, 60), std::nullopt);
    EXPECT_TRUE(file.exists());
}

TEST_F(APICacheTest, FailedStoreStillLogsSaveAndThenMisses) {
    storage->removeAll();
    log.clear();
    cache.set("payload", headers, key, 60);
    EXPECT_EQ(cache.get(key, 60), std::nullopt);
    EXPECT_EQ(log.lines(),
              (QStringList{QStringLiteral("[APICache] SAVE key=0123456789ab… size=7B ttl=60s"),
                           QStringLiteral("[APICache] MISS(key not found) key=0123456789ab… ttl=60s")}));
}

TEST_F(APICacheTest, SweepUsesNowMinusTheLifetime) {
    cache.set("old", headers, QStringLiteral("old"), 1);
    now += 1;
    cache.set("edge", headers, QStringLiteral("edge"), 1);
    now += 60;
    cache.removeExpired(60);
    EXPECT_EQ(storage->read(QStringLiteral("old")), std::nullopt);
    EXPECT_TRUE(storage->read(QStringLiteral("edge")));

    cache.removeAll();
    EXPECT_FALSE(QFile::exists(storage->directoryPath()));
}

TEST(APICache, LifetimesThatAreNotPositiveTouchNeitherStorageNorLog) {
    LogCapture log{{.subsystem = QStringLiteral("TNNetworking"), .category = QStringLiteral("Cache")}};
    auto storage = std::make_shared<CountingStorage>();
    APICache cache(storage, [] { return 0.0; });
    for (double ttl : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(cache.get(QStringLiteral("k"), ttl), std::nullopt);
        cache.set("payload", {}, QStringLiteral("k"), ttl);
        cache.removeExpired(ttl);
    }
    EXPECT_EQ(storage->calls, 0);
    EXPECT_TRUE(log.records().empty());
}

TEST(APICache, MaintenanceNeedsAMaintainingStorage) {
    auto storage = std::make_shared<CountingStorage>();
    APICache cache(storage, [] { return 0.0; });
    cache.removeAll();
    cache.removeExpired(60);
    EXPECT_EQ(storage->calls, 0);
}

TEST(APICache, AgesThatFitNoIntegerStillPrint) {
    LogCapture log{{.subsystem = QStringLiteral("TNNetworking"), .category = QStringLiteral("Cache")}};
    TemporaryXdgHome home{"XDG_CACHE_HOME"};
    auto storage = std::make_shared<FileSystemAPICacheStorage>(QStringLiteral("TNAPICache"));
    storage->write({-1e300, "p", {}}, QStringLiteral("k"));
    APICache cache(storage, [] { return 0.0; });
    EXPECT_EQ(cache.get(QStringLiteral("k"), 1e299), std::nullopt);
    EXPECT_EQ(log.lines(),
              QStringList{QStringLiteral("[APICache] EXPIRED key=k… age=9223372036854775807s "
                                         "ttl=9223372036854775807s -> removing")});
}
