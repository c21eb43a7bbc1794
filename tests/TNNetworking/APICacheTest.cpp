#include "Platform/Tasks/VirtualTaskClock.h"
#include "TNNetworking/APICache.h"
#include "TNNetworking/FileSystemAPICacheStorage.h"
#include "TNNetworking/ReferenceDate.h"
#include "support/LogCapture.h"
#include "support/TemporaryXdgHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace std::chrono_literals;
using namespace TNNetworking;
using namespace Platform;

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
    std::shared_ptr<VirtualTaskClock> clock = [] {
        auto clock = std::make_shared<VirtualTaskClock>();
        clock->setWallNow(referenceDate + 100000s);
        return clock;
    }();
    ScopedService<TaskClock> install{TaskClock::slot(), clock};
    APICache cache{storage};
};

TEST_F(APICacheTest, FreshWithinTheLifetimeThenExpiredAndRemoved) {
    cache.set("payload", headers, key, 60);
    clock->advance(60s);
    const auto hit = cache.get(key, 60);
    ASSERT_TRUE(hit);
    EXPECT_EQ(*hit, (APICacheEntry{100000, "payload", headers}));

    clock->advance(500ms);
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
    clock->advance(2h);
    EXPECT_EQ(cache.get(key, 3600), std::nullopt);
}

TEST_F(APICacheTest, EntryFromTheFutureIsFresh) {
    cache.set("payload", headers, key, 60);
    clock->setWallNow(clock->wallNow() - 500s);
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
    EXPECT_EQ(log.lines(), (QStringList{QStringLiteral("[APICache] SAVE key=0123456789ab… size=7B ttl=60s"),
                                        QStringLiteral("[APICache] MISS(key not found) key=0123456789ab… ttl=60s")}));
}

TEST_F(APICacheTest, SweepUsesNowMinusTheLifetime) {
    cache.set("old", headers, QStringLiteral("old"), 1);
    clock->advance(1s);
    cache.set("edge", headers, QStringLiteral("edge"), 1);
    clock->advance(60s);
    cache.removeExpired(60);
    EXPECT_EQ(storage->read(QStringLiteral("old")), std::nullopt);
    EXPECT_TRUE(storage->read(QStringLiteral("edge")));

    cache.removeAll();
    EXPECT_FALSE(QFile::exists(storage->directoryPath()));
}

TEST(APICache, LifetimesThatAreNotPositiveTouchNeitherStorageNorLog) {
    LogCapture log{{.subsystem = QStringLiteral("TNNetworking"), .category = QStringLiteral("Cache")}};
    auto storage = std::make_shared<CountingStorage>();
    APICache cache(storage);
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
    APICache cache(storage);
    cache.removeAll();
    cache.removeExpired(60);
    EXPECT_EQ(storage->calls, 0);
}

TEST(APICache, AgesThatFitNoIntegerStillPrint) {
    LogCapture log{{.subsystem = QStringLiteral("TNNetworking"), .category = QStringLiteral("Cache")}};
    TemporaryXdgHome home{"XDG_CACHE_HOME"};
    auto storage = std::make_shared<FileSystemAPICacheStorage>(QStringLiteral("TNAPICache"));
    storage->write({-1e300, "p", {}}, QStringLiteral("k"));
    APICache cache(storage);
    EXPECT_EQ(cache.get(QStringLiteral("k"), 1e299), std::nullopt);
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("[APICache] EXPIRED key=k… age=9223372036854775807s "
                                                      "ttl=9223372036854775807s -> removing")});
}
