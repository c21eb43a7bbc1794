#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Seams/CrashReporter.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Orthova_for_Desktop/Utilities/SemanticVersion.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Errors/PlatformError.h"
#include "Platform/Json/Json.h"
#include "Platform/Logging/Logger.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "support/LogCapture.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

using namespace Platform;
using namespace Orthova;

namespace {

const QString latestAppVersionKey = QStringLiteral("latestAppVersion");
const QString withheldError = QStringLiteral(
    "🔍⚠️ reportAndLogError(_:_:traceID:context:file:function:line:) > not reported because app "
    "version is outdated");
const QString withheldEvent = QStringLiteral(
    "🔍⚠️ reportAndLogErrorEvent(_:summary:context:file:function:line:) > not reported because app "
    "version is outdated");

class ErrorReporting : public testing::Test {
protected:
    void SetUp() override { defaults().removeObject(latestAppVersionKey); }
    void TearDown() override { defaults().removeObject(latestAppVersionKey); }

    static UserDefaults &defaults() { return AppGroupDefaults::shared()->defaults(); }

    void reportBoth() {
        tracker->reportAndLogError(std::runtime_error("boom"), "Failed");
        tracker->reportAndLogErrorEvent("SomethingEmpty", "empty answer");
    }

    CrashReportContext errorContextOf(const InMemoryCrashReporter::Capture &capture) const {
        return capture.scope.contexts().value("Error");
    }

    const std::shared_ptr<Tracker> tracker = Tracker::shared();
    std::shared_ptr<InMemoryCrashReporter> reporter = std::make_shared<InMemoryCrashReporter>();
    ScopedService<CrashReporter> installReporter{CrashReporter::slot(), reporter};
    LogCapture log{{.category = QStringLiteral("Tracker")}};
};

TEST_F(ErrorReporting, OutdatedVersionWritesOnlyTheInformationLine) {
    const SemanticVersion running(Bundle::main().versionString());
    defaults().setObject(latestAppVersionKey, QString("%1.0.0").arg(running.major + 1));

    reportBoth();

    ASSERT_EQ(log.records().size(), 2);
    EXPECT_EQ(log.records()[0].level, LogLevel::Info);
    EXPECT_EQ(log.records()[0].revealedMessage, withheldError);
    EXPECT_EQ(log.records()[1].level, LogLevel::Info);
    EXPECT_EQ(log.records()[1].revealedMessage, withheldEvent);
    EXPECT_TRUE(reporter->captures().empty());
    EXPECT_TRUE(reporter->scope().contexts().isEmpty());
}

TEST_F(ErrorReporting, ReportsAreSentUnlessANewerVersionIsKnown) {
    const QString running = Bundle::main().versionString();
    ASSERT_GT(SemanticVersion(running), SemanticVersion(0, 0, 0));
    for (const QVariant &latest : {QVariant(), QVariant(running), QVariant("0.0.0"), QVariant("soon"), QVariant(9)}) {
        defaults().setObject(latestAppVersionKey, latest);
        const auto linesBefore = log.records().size();
        const auto capturesBefore = reporter->captures().size();

        reportBoth();

        ASSERT_EQ(log.records().size(), linesBefore + 2) << latest.toString().toStdString();
        EXPECT_EQ(log.records()[linesBefore].level, LogLevel::Error);
        EXPECT_EQ(log.records()[linesBefore + 1].level, LogLevel::Error);
        EXPECT_EQ(reporter->captures().size(), capturesBefore + 2);
    }
}

TEST(AppVersionOutdated, ComparesMajorThenMinorThenPatch) {
    const struct {
        const char *running;
        std::optional<QString> latest;
        bool outdated;
    } cases[] = {
        {"2.4.0", "2.4", false},        {"2.4", "2.4.0", false},     {"2.9.5", "2.10.0", true},
        {"3", "3.0.1", true},           {"2.4.1", "2.4", false},     {"1.9.9", "2", true},
        {"2.0.0", "1.99.99", false},    {"UNKNOWN", "9.0.0", false}, {"1.0.0", "later", false},
        {"1.0.0", std::nullopt, false},
    };
    for (const auto &check : cases)
        EXPECT_EQ(Tracker::isAppVersionOutdated(check.running, check.latest), check.outdated)
            << check.running << " vs " << check.latest.value_or("absent").toStdString();
}

TEST_F(ErrorReporting, ErrorLineHasSummaryLocationAndDescription) {
    const PlatformError error("NSCocoaErrorDomain", 513, {{"path", nlohmann::json("/tmp/x.log")}});
    tracker->reportAndLogError(error, "Write to file failed", std::nullopt, std::nullopt,
                               Tracker::CallerLocation("LogStorage/LogStorage.cpp", "showSaveSheet(content:)", 40));

    ASSERT_EQ(log.records().size(), 1);
    const LogRecord line = log.records().first();
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_EQ(line.subsystem, appBundleIdentifier());
    EXPECT_EQ(line.message, "❌ Write to file failed\n\tLogStorage/LogStorage.cpp:40 showSaveSheet(content:)\n\t" +
                                error.description());

    const auto captures = reporter->captures();
    ASSERT_EQ(captures.size(), 1u);
    const auto &capture = captures.front();
    EXPECT_EQ(capture.kind, InMemoryCrashReporter::Capture::Kind::error);
    EXPECT_EQ(capture.text, error.description());
    EXPECT_EQ(errorContextOf(capture),
              CrashReportContext({{"Summary", "Write to file failed"},
                                  {"Location", "LogStorage/LogStorage.cpp:40 showSaveSheet(content:)"},
                                  {"Error", error.description()}}));
}

TEST_F(ErrorReporting, LocationDefaultsToTheCaller) {
    const int line = __LINE__ + 1;
    tracker->reportAndLogErrorEvent("Event", "summary");
    tracker->reportAndLogErrorEvent("Event", "summary", std::nullopt, Tracker::CallerLocation("named(signature:)"));

    const auto captures = reporter->captures();
    ASSERT_EQ(captures.size(), 2u);
    const QString file = QString("Seams/ErrorReportingTest.cpp:%1 ").arg(line);
    EXPECT_TRUE(errorContextOf(captures[0]).value("Location").startsWith(file))
        << errorContextOf(captures[0]).value("Location").toStdString();
    EXPECT_TRUE(errorContextOf(captures[0]).value("Location").contains("LocationDefaultsToTheCaller"));
    EXPECT_EQ(errorContextOf(captures[1]).value("Location"),
              QString("Seams/ErrorReportingTest.cpp:%1 named(signature:)").arg(line + 1));
}

TEST_F(ErrorReporting, EventLineNamesTheEventAndTheReporterGetsItAsMessage) {
    const Tracker::CallerLocation location("EditorWindow/EditorWindowController.cpp", "loadEditor()", 12);
    tracker->reportAndLogErrorEvent("EditorLoadingTimeout", "loading timed out after 30 seconds", std::nullopt,
                                    location);

    ASSERT_EQ(log.records().size(), 1);
    EXPECT_EQ(log.records().first().level, LogLevel::Error);
    EXPECT_EQ(log.records().first().message,
              "❌ EditorLoadingTimeout\n\tloading timed out after 30 seconds\n\t"
              "EditorWindow/EditorWindowController.cpp:12 loadEditor()");
    const auto captures = reporter->captures();
    ASSERT_EQ(captures.size(), 1u);
    const auto &capture = captures.front();
    EXPECT_EQ(capture.kind, InMemoryCrashReporter::Capture::Kind::message);
    EXPECT_EQ(capture.text, "EditorLoadingTimeout");
    EXPECT_EQ(errorContextOf(capture), CrashReportContext({{"Summary", "loading timed out after 30 seconds"},
                                                           {"Location", location.description()},
                                                           {"Error", "EditorLoadingTimeout"}}));
}

TEST_F(ErrorReporting, CallerContextsJoinTheErrorContextOrStayBesideIt) {
    const std::runtime_error error("boom");
    tracker->reportAndLogError(error, "Original", "trace-1",
                               Tracker::ReportContext{"Error", {{"Summary", "Changed"}, {"Extra", "1"}}});
    EXPECT_TRUE(log.records().last().message.startsWith("❌ Original\n"));
    auto captures = reporter->captures();
    EXPECT_EQ(errorContextOf(captures.back()).value("Summary"), "Changed");
    EXPECT_EQ(errorContextOf(captures.back()).value("Extra"), "1");
    EXPECT_EQ(errorContextOf(captures.back()).value("traceID"), "trace-1");
    EXPECT_EQ(captures.back().scope.contexts().size(), 1);

    tracker->reportAndLogError(error, "Second", std::nullopt, Tracker::ReportContext{"Editor", {{"url", "local"}}});
    tracker->reportAndLogErrorEvent("Later", "third");
    captures = reporter->captures();
    ASSERT_EQ(captures.size(), 3u);
    EXPECT_EQ(captures[1].scope.contexts().value("Editor"), CrashReportContext({{"url", "local"}}));
    EXPECT_FALSE(errorContextOf(captures[1]).contains("url"));
    EXPECT_EQ(captures[2].scope.contexts().value("Editor"), CrashReportContext({{"url", "local"}}));
    EXPECT_EQ(errorContextOf(captures[2]).keys(), QStringList({"Error", "Location", "Summary"}));  // no traceID
}

TEST_F(ErrorReporting, ConcurrentReportsAllArrive) {
    constexpr int threadCount = 8;
    constexpr int reportsPerThread = 25;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < threadCount; ++thread) {
        threads.emplace_back([this, thread] {
            for (int report = 0; report < reportsPerThread; ++report) {
                const QString summary = QString("thread %1 report %2").arg(thread).arg(report);
                if (report % 2)
                    tracker->reportAndLogErrorEvent("Event", summary);
                else
                    tracker->reportAndLogError(std::runtime_error("boom"), summary, summary);
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    EXPECT_EQ(log.records().size(), threadCount * reportsPerThread);
    EXPECT_EQ(reporter->captures().size(), size_t(threadCount * reportsPerThread));
}

}  // namespace
