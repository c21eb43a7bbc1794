#include "Platform/Tasks/MainLoopStalls.h"

#include "Platform/Configuration/Configuration.h"
#include "Platform/Json/Json.h"

#include "support/LogCapture.h"
#include "support/WaitFor.h"

#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace Platform;

namespace {

// Holds the main thread for a while in one turn of the loop, and waits until that turn ended.
void stallTheLoop(std::chrono::milliseconds length) {
    bool done = false;
    QTimer::singleShot(0, [&] {
        std::this_thread::sleep_for(length);
        QTimer::singleShot(0, [&] { done = true; });
    });
    ASSERT_TRUE(TestSupport::waitFor([&] { return done; }));
}

TEST(MainLoopStallLog, LogsTheStallsOnlyWhileAsked) {
    const auto configured = [](const nlohmann::json &file) {
        return ScopedService<Configuration>(Configuration::slot(),
                                            std::make_shared<Configuration>(Configuration::fromSources(file, {})));
    };
    {
        const auto off = configured(nlohmann::json::object());
        EXPECT_EQ(MainLoopStallLog::startWhenAsked(), nullptr);
    }
    const auto on = configured({{"log_stalls", "1"}});
    static const QRegularExpression stalled(QStringLiteral("^main loop stalled for (\\d+) ms$"));
    LogCapture log{{.category = QStringLiteral("MainLoopStalls")}};
    std::unique_ptr<MainLoopStallLog> stalls = MainLoopStallLog::startWhenAsked();
    ASSERT_NE(stalls, nullptr);
    stallTheLoop(std::chrono::milliseconds(60));
    const auto longest = [&] {
        int most = 0;
        for (const QString &line : log.lines().filter(stalled))
            most = std::max(most, stalled.match(line).captured(1).toInt());
        return most;
    };
    EXPECT_GE(longest(), 60) << qPrintable(log.lines().join('\n'));

    stalls.reset();
    const qsizetype before = log.lines().size();
    stallTheLoop(std::chrono::milliseconds(60));
    EXPECT_EQ(log.lines().size(), before) << "nothing watches the loop any more";
}

}  // namespace
