#include "TNExperimentation/ExperimentationController.h"
#include "TNExperimentation/ExperimentationControllerError.h"

#include "Platform/Json/DecodingError.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "TNNetworking/NetworkingError.h"
#include "TNNetworking/ReferenceDate.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"
#include "support/ScriptedNetworking.h"
#include "support/TemporaryXdgHome.h"

#include <gtest/gtest.h>

using namespace TNExperimentation;
using namespace TNNetworking;
using namespace Platform;
using TestSupport::runToCompletion;
using namespace std::chrono_literals;

namespace {

const QString cacheKey = QStringLiteral("experiments_cache");
const QString timeKey = QStringLiteral("experiments_last_fetch_time");
const QString exposuresKey = QStringLiteral("experiments_emitted_exposures");
const QString sessionKey = QStringLiteral("abIDV2");

QByteArray answerWith(const char *experiments) { return QByteArray(R"({"abExperimentsInfo": )") + experiments + "}"; }

// An experiment with a text value; "broken" does not decode.
struct ColourExperiment {
    using Value = QString;
    static inline const QString key = QStringLiteral("colour");
    static inline const QString defaultValue = QStringLiteral("grey");
    static inline const QString alternateValue = QStringLiteral("blue");
    static QString decode(const QString &text) {
        if (text == QStringLiteral("broken"))
            throw Platform::DecodingError(Platform::DecodingError::Kind::DataCorrupted, {},
                                          QStringLiteral("not a colour"));
        return text;
    }
};

// A stored fetch time.
QByteArray timeData(double seconds) { return QByteArray::fromStdString(nlohmann::json(seconds).dump()); }

struct Shape : ColourExperiment {
    static inline const QString key = QStringLiteral("shape");
};
struct Size : ColourExperiment {
    static inline const QString key = QStringLiteral("size");
};
struct None : ColourExperiment {
    static inline const QString key = QStringLiteral("none");
};

class Experimentation : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        suite = openSuite();
        controller = makeController();
    }

    std::unique_ptr<UserDefaults> openSuite(const QString &name = QStringLiteral("ExperimentationTest")) {
        auto opened = UserDefaults::open(name);
        EXPECT_TRUE(opened);
        return std::move(*opened);
    }

    // A controller on the suite that records what its state publishes.
    std::unique_ptr<ExperimentationController> makeController() {
        auto made = std::make_unique<ExperimentationController>(networking, *suite);
        QObject::connect(&made->state(), &ExperimentationState::assignmentEvents,
                         [this](const AssignmentPayload &payload) { assignments.push_back(payload); });
        QObject::connect(&made->state(), &ExperimentationState::exposureEvents,
                         [this](const ExposurePayload &payload) { exposures.push_back(payload); });
        return made;
    }

    void fetch(bool forceRefresh = false) {
        runToCompletion(controller->fetch(std::nullopt, TNBase::PlatformType::macOS, forceRefresh));
    }

    double storedTime() const {
        return nlohmann::json::parse(suite->object(timeKey).toByteArray().toStdString()).get<double>();
    }
    double now() const { return timeIntervalSinceReferenceDate(clock->wallNow()); }

    TemporaryXdgHome home{"XDG_CONFIG_HOME"};
    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installedClock{TaskClock::slot(), clock};
    std::shared_ptr<ScriptedNetworking> networking = std::make_shared<ScriptedNetworking>();
    std::unique_ptr<UserDefaults> suite;
    std::unique_ptr<ExperimentationController> controller;
    std::vector<AssignmentPayload> assignments;
    std::vector<ExposurePayload> exposures;
};

TEST_F(Experimentation, AFetchStoresTheAnswerWithItsTimeAndPublishesIt) {
    networking->script({{answerWith(R"({"colour": {"variant": "red"}})")}});
    fetch();

    ASSERT_EQ(networking->requests().size(), 1u);
    EXPECT_EQ(controller->state().experiments().at("colour").variant, "red");
    EXPECT_EQ(suite->object(cacheKey).typeId(), QMetaType::QByteArray);
    EXPECT_EQ(suite->object(cacheKey).toByteArray(), R"({"colour":{"variant":"red"}})");
    EXPECT_EQ(suite->object(timeKey).typeId(), QMetaType::QByteArray);
    EXPECT_DOUBLE_EQ(storedTime(), now());
    ASSERT_EQ(assignments.size(), 1u);
    EXPECT_EQ(assignments[0].setExperiments, (std::map<QString, QString>{{"[TN Experiment] colour", "red"}}));
}

TEST_F(Experimentation, ACacheIsUsedForAnHourAndEachUseStampsItAgain) {
    networking->script({{answerWith(R"({"colour": {"variant": "red"}})")}});
    fetch();

    clock->setWallNow(clock->wallNow() + 3600s);
    const auto reader = makeController();
    EXPECT_TRUE(controller->isCacheValid());
    runToCompletion(reader->fetch(std::nullopt, TNBase::PlatformType::macOS, false));
    EXPECT_EQ(networking->requests().size(), 1u);
    EXPECT_EQ(reader->state().experiments().at("colour").variant, "red");
    EXPECT_DOUBLE_EQ(storedTime(), now());
    EXPECT_EQ(assignments.size(), 2u);

    clock->setWallNow(clock->wallNow() + 3601s);
    EXPECT_FALSE(controller->isCacheValid());
    fetch();
    EXPECT_EQ(networking->requests().size(), 2u);
}

TEST_F(Experimentation, AnEmptyFreshCacheOrAForcedRefreshAsksTheService) {
    networking->script({{answerWith("{}")},
                        {answerWith(R"({"colour": {"variant": "red"}})")},
                        {answerWith(R"({"colour": {"variant": "blue"}})")}});
    fetch();
    EXPECT_FALSE(controller->isCacheValid());
    fetch();
    EXPECT_EQ(networking->requests().size(), 2u);
    EXPECT_TRUE(controller->isCacheValid());

    fetch(true);
    EXPECT_EQ(networking->requests().size(), 3u);
    EXPECT_EQ(controller->loadCachedExperiments()->at("colour").variant, "blue");
}

TEST_F(Experimentation, AFailedFetchChangesNothingAndPassesTheErrorOn) {
    suite->setObject(cacheKey, QByteArray(R"({"colour":{"variant":"red"}})"));
    suite->setObject(timeKey, timeData(now() - 7200));
    suite->setObject(sessionKey, 42);
    const QVariant cacheBefore = suite->object(cacheKey);

    const struct {
        const char *what;
        ScriptedNetworking::Answer answer;
        NetworkingError::Category category;
    } cases[] = {
        {"transport failure",
         {{}, {}, std::make_exception_ptr(NetworkingError(NetworkingError::Category::requestFailed))},
         NetworkingError::Category::requestFailed},
        {"live as a text",
         {answerWith(R"({"colour": {"variant": "blue", "live": "true"}})"), {{"Set-Cookie", "abIDV2=7"}}},
         NetworkingError::Category::decodingFailed},
    };
    for (const auto &testCase : cases) {
        LogCapture log({.subsystem = "TNExperimentation", .category = "Controller"});
        networking->script({testCase.answer});
        try {
            fetch();
            ADD_FAILURE() << testCase.what;
        } catch (const NetworkingError &error) {
            EXPECT_EQ(error.category(), testCase.category) << testCase.what;
            EXPECT_TRUE(log.lines().contains("Failed to fetch experiments: " + error.description())) << testCase.what;
        }
        EXPECT_TRUE(controller->state().experiments().empty()) << testCase.what;
        EXPECT_EQ(suite->object(cacheKey), cacheBefore) << testCase.what;
        EXPECT_EQ(suite->object(sessionKey), 42) << testCase.what;
        EXPECT_TRUE(assignments.empty()) << testCase.what;
    }
}

TEST_F(Experimentation, AnUnreadableCacheOrTimeIsLoggedRemovedAndRefetched) {
    const struct {
        QByteArray cache;
        QByteArray time;
        const char *line;
        QString removedKey;
    } cases[] = {
        {"not json", timeData(now()), "Failed to decode cached experiments: ", cacheKey},
        {R"({"colour":{"live":"yes"}})", timeData(now()), "Failed to decode cached experiments: ", cacheKey},
        {R"({"colour":{"variant":"red"}})", R"("yesterday")", "Failed to decode cached timestamp: ", timeKey},
    };
    networking->script({{answerWith("{}")}});
    for (const auto &testCase : cases) {
        LogCapture log({.subsystem = "TNExperimentation", .category = "Controller"});
        suite->setObject(cacheKey, testCase.cache);
        suite->setObject(timeKey, testCase.time);
        const std::size_t requestsBefore = networking->requests().size();

        EXPECT_FALSE(controller->isCacheValid());
        EXPECT_FALSE(suite->contains(testCase.removedKey));
        EXPECT_EQ(log.lines().filter(testCase.line).size(), 1) << log.lines().join('\n').toStdString();

        suite->setObject(cacheKey, testCase.cache);
        suite->setObject(timeKey, testCase.time);
        fetch();
        EXPECT_EQ(networking->requests().size(), requestsBefore + 1);
    }
}

TEST_F(Experimentation, TheSessionIDIsStoredOnceFromTheFirstAnswerThatCarriesIt) {
    networking->script({{answerWith("{}"), {{"Set-Cookie", "abIDV2=12a; Path=/"}}},
                        {answerWith("{}"), {{"Set-Cookie", "a=1; Path=/, abIDV2=42; Path=/"}}},
                        {answerWith("{}"), {{"Set-Cookie", "abIDV2=7; Path=/"}}}});
    fetch();
    EXPECT_FALSE(suite->contains(sessionKey));
    EXPECT_EQ(networking->requests().at(0).value("Cookie"), std::nullopt);

    LogCapture log({.subsystem = "TNExperimentation", .category = "Controller"});
    fetch();
    EXPECT_EQ(suite->object(sessionKey).typeId(), QMetaType::LongLong);
    EXPECT_EQ(suite->object(sessionKey), qint64(42));
    EXPECT_TRUE(log.lines().contains("Stored session ID: 42"));
    EXPECT_TRUE(std::ranges::any_of(
        log.records(), [](const LogRecord &record) { return record.message == "Stored session ID: <private>"; }));

    fetch();
    fetch();
    EXPECT_EQ(suite->object(sessionKey), qint64(42));
    EXPECT_EQ(networking->requests().at(3).value("Cookie"), "abIDV2=42; tn_expt=eyJzZXNzaW9uSWQiOjQyfQ==");
}

TEST_F(Experimentation, AssignmentsListUnsetExperimentsButLookUpsStillHandThemOut) {
    controller->configure(QStringLiteral("1.9"));
    networking->script({{answerWith(R"({
        "colour": {"variant": "red", "live": false},
        "shape": {"fallBack": "round"},
        "size": {"variant": "large", "meta": {"minimum_version": "1.10"}},
        "tone": {"variant": "warm", "live": true},
        "speed": {"variant": "fast"},
        "none": {}})")}});
    fetch();

    ASSERT_EQ(assignments.size(), 1u);
    EXPECT_EQ(assignments[0].setExperiments,
              (std::map<QString, QString>{{"[TN Experiment] speed", "fast"}, {"[TN Experiment] tone", "warm"}}));
    EXPECT_EQ(assignments[0].unsetExperiments, (std::map<QString, QString>{{"[TN Experiment] colour", "-"},
                                                                           {"[TN Experiment] none", "-"},
                                                                           {"[TN Experiment] shape", "-"},
                                                                           {"[TN Experiment] size", "-"}}));

    ExperimentationState &state = controller->state();
    EXPECT_EQ(state.value<ColourExperiment>(), "red");
    EXPECT_EQ(state.value<Shape>(), "round");
    EXPECT_EQ(state.value<Size>(), "grey");
    EXPECT_EQ(state.value<None>(), "grey");
    EXPECT_TRUE(state.hasValue<Shape>());
    EXPECT_FALSE(state.hasValue<Size>());
    EXPECT_FALSE(state.hasValue<None>());
    EXPECT_EQ(exposures, (std::vector<ExposurePayload>{{"colour", "red"}, {"shape", "round"}}));
    EXPECT_EQ(exposures[1].experimentKey, "[TN Experiment] shape");

    controller->configure(QString());
    EXPECT_EQ(state.value<Size>(), "large");
    state.publishAssignments();
    EXPECT_EQ(assignments.back().setExperiments.count("[TN Experiment] size"), 1u);
}

TEST_F(Experimentation, AnExposureIsPublishedOncePerAssignedTextAcrossRestarts) {
    EXPECT_EQ(ExperimentationState(*suite).value<ColourExperiment>(), "grey");  // nothing fetched yet
    controller->updateExperiments({{"colour", ExperimentInfo(std::nullopt, "red", true, std::nullopt)}}, false);
    controller->state().value<ColourExperiment>();
    controller->state().value<ColourExperiment>();
    EXPECT_EQ(exposures.size(), 1u);
    EXPECT_EQ(suite->object(exposuresKey), (QVariantMap{{"colour", "red"}}));

    controller->updateExperiments({{"colour", ExperimentInfo(std::nullopt, "blue", true, std::nullopt)}}, false);
    controller->state().value<ColourExperiment>();
    ASSERT_EQ(exposures.size(), 2u);
    EXPECT_EQ(exposures[1].exposedValue, "blue");
    EXPECT_TRUE(assignments.empty());

    controller = makeController();
    controller->updateExperiments({{"colour", ExperimentInfo(std::nullopt, "blue", true, std::nullopt)}}, false);
    controller->state().value<ColourExperiment>();
    EXPECT_EQ(exposures.size(), 2u);

    // A record holding anything but texts is ignored as a whole.
    suite->setObject(exposuresKey, QVariantMap{{"colour", "blue"}, {"other", 3}});
    controller = makeController();
    controller->updateExperiments({{"colour", ExperimentInfo(std::nullopt, "blue", true, std::nullopt)}}, false);
    controller->state().value<ColourExperiment>();
    EXPECT_EQ(exposures.size(), 3u);
    EXPECT_EQ(suite->object(exposuresKey), (QVariantMap{{"colour", "blue"}}));
}

TEST_F(Experimentation, AnUndecodableAssignmentGivesTheDefaultWithoutExposure) {
    LogCapture log({.subsystem = "TNExperimentation", .category = "State"});
    controller->updateExperiments({{"colour", ExperimentInfo(std::nullopt, "broken", true, std::nullopt)}}, false);
    EXPECT_EQ(controller->state().value<ColourExperiment>(), "grey");
    EXPECT_TRUE(exposures.empty());
    EXPECT_TRUE(controller->state().hasValue<ColourExperiment>());
    EXPECT_EQ(log.lines(), QStringList{"Failed to decode experiment value for colour: Data corrupted: not a colour"});
}

TEST_F(Experimentation, FetchExperimentsFailsWhenTheAnswerHeldNone) {
    networking->script({{answerWith("{}")}, {answerWith(R"({"colour": {"variant": "red"}})")}});
    try {
        runToCompletion(controller->fetchExperiments(std::nullopt, TNBase::PlatformType::macOS, false));
        ADD_FAILURE() << "an empty answer gave experiments";
    } catch (const ExperimentationControllerError &error) {
        EXPECT_EQ(error.category(), ExperimentationControllerErrorCategory::emptyCacheAfterFetch);
        EXPECT_EQ(error.message(), "No experiment data available after fetch");
        EXPECT_EQ(error.description(),
                  "ExperimentationControllerError(emptyCacheAfterFetch, message: No experiment data available "
                  "after fetch)");
    }
    const Experiments experiments =
        runToCompletion(controller->fetchExperiments(std::nullopt, TNBase::PlatformType::macOS, false));
    EXPECT_EQ(experiments.at("colour").variant, "red");
}

TEST_F(Experimentation, ClearingTheCacheKeepsStateAndSessionAndANewStoreGetsTheRecord) {
    networking->script({{answerWith(R"({"colour": {"variant": "red"}})"), {{"Set-Cookie", "abIDV2=9"}}}});
    fetch();
    controller->state().value<ColourExperiment>();

    controller->clearCache();
    EXPECT_FALSE(suite->contains(cacheKey));
    EXPECT_FALSE(suite->contains(timeKey));
    EXPECT_FALSE(suite->contains(exposuresKey));
    EXPECT_EQ(suite->object(sessionKey), qint64(9));
    EXPECT_EQ(controller->state().experiments().size(), 1u);

    // The record in memory goes back at the next new exposure.
    controller->updateExperiments({{"colour", ExperimentInfo(std::nullopt, "blue", true, std::nullopt)}}, false);
    controller->state().value<ColourExperiment>();
    EXPECT_EQ(suite->object(exposuresKey), (QVariantMap{{"colour", "blue"}}));

    const std::unique_ptr<UserDefaults> other = openSuite(QStringLiteral("ExperimentationOther"));
    other->setObject(exposuresKey, QVariantMap{{"shape", "round"}});
    controller->configure(*other);
    EXPECT_EQ(&controller->userDefaults(), other.get());
    EXPECT_EQ(controller->state().emittedExposureValuesForIDs(), (QVariantMap{{"shape", "round"}}));
    EXPECT_EQ(controller->state().experiments().size(), 1u);
    controller->configure(*suite);
}

}  // namespace
