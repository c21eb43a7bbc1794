#include "AICursorTestDesktop.h"
#include "SlotCursorNeighbours.h"

#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"

#include <functional>

using namespace Platform;
using namespace Orthova;
using namespace AICursorTesting;

namespace {

SentenceRangeList sentences(std::initializer_list<TextRange> ranges) {
    SentenceRangeList made;
    for (const TextRange &range : ranges)
        made.append(std::make_shared<SentenceRange>(range));
    return made;
}

class AICursorEligibility : public AICursorTestDesktop {
public:
    AICursorEligibility() { focusOn(notes, field); }

    DesktopAICursor cursor{cursorNeighboursOverSlots(), [this](DesktopAICursor &owner) {
                               DesktopAICursor::Providers made;
                               made.push_back(std::make_shared<FakeProvider>(AICursorProviderKind::useAI, *anchor));
                               (void)owner;
                               return made;
                           }};
    std::unique_ptr<FakeAnchor> anchor = std::make_unique<FakeAnchor>(cursor);
    AXUIElement field = desktop->addElement(launch(notes), QStringLiteral("AXTextArea"));
};

TEST_F(AICursorEligibility, EveryGateDecides) {
    const QString neverEnabled = AppInfo::neverEnabled().begin()->bundleID;
    const std::function<void(AICursorEligibility &)> none = [](AICursorEligibility &) {};
    const auto server = [](const char *type) {
        return [type](AICursorEligibility &test) { test.settings->setServerType(QString::fromLatin1(type)); };
    };
    const auto language = [](std::optional<SupportedLanguageVariant> variant) {
        return [variant](AICursorEligibility &test) { test.checker->language.set(variant); };
    };
    const auto focusedApp = [](QString bundleID) {
        return [bundleID](AICursorEligibility &test) {
            test.settings->setEnabledApps(QStringList{AICursorTestDesktop::notes, bundleID});
            test.focusOn(bundleID, test.field);
        };
    };
    struct Case {
        QString name;
        std::function<void(AICursorEligibility &)> change;
        bool eligible;
    };
    QList<Case> cases = {
        {"everything holds", none, true},
        {"switched off",
         [](AICursorEligibility &test) {
             test.settings->defaults().setObject(PreferenceKey::hasAICursorEnabled, QStringLiteral("off"));
         },
         false},
        {"switched on",
         [](AICursorEligibility &test) {
             test.settings->defaults().setObject(PreferenceKey::hasAICursorEnabled, QStringLiteral("on"));
         },
         true},
        {"a garbage switch reads as on",
         [](AICursorEligibility &test) {
             test.settings->defaults().setObject(PreferenceKey::hasAICursorEnabled, QStringLiteral("maybe"));
         },
         true},
        {"server cloud", server("cloud"), true},
        {"server local", server("local"), false},
        {"server other", server("other"), false},
        {"server Cloud", server("Cloud"), false},
        {"paused until a time",
         [](AICursorEligibility &test) {
             test.checker->checkingPauseState.set(CheckingPauseState::pausedUntil(QDateTime::fromSecsSinceEpoch(1)));
         },
         false},
        {"paused indefinitely",
         [](AICursorEligibility &test) {
             test.checker->checkingPauseState.set(CheckingPauseState::pausedIndefinitely());
         },
         false},
        {"not in the enabled list",
         [](AICursorEligibility &test) { test.focusOn(QStringLiteral("org.example.Other"), test.field); }, false},
        {"never enabled although listed", focusedApp(neverEnabled), false},
        {"md.obsidian although listed", focusedApp(QStringLiteral("md.obsidian")), false},
        {"French", language(SupportedLanguageVariant::fr), false},
        {"Portuguese (Portugal)", language(SupportedLanguageVariant::pt_pt), false},
        {"Greek", language(SupportedLanguageVariant::el_gr), false},
        {"no language", language(std::nullopt), false},
        {"an ignored application in front",
         [](AICursorEligibility &test) { test.monitor->isIgnoredAppFocused.set(true); }, false},
        {"dragging while scrolling",
         [](AICursorEligibility &test) {
             test.events->isDraggingWindow.set(true);
             test.events->isScrolling.set(true);
         },
         false},
        {"dragging", [](AICursorEligibility &test) { test.events->isDraggingWindow.set(true); }, false},
        {"scrolling", [](AICursorEligibility &test) { test.events->isScrolling.set(true); }, false},
        {"no focus", [](AICursorEligibility &test) { test.monitor->focus.set(std::nullopt); }, false},
    };
    for (const SupportedLanguageVariant variant : DesktopAICursor::languages())
        cases.append({QStringLiteral("language ") + variant.rawValue(), language(variant), true});

    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name.toStdString());
        settings->defaults().removeObject(PreferenceKey::hasAICursorEnabled);
        settings->setServerType(QStringLiteral("cloud"));
        settings->setEnabledApps(QStringList{notes});
        checker->checkingPauseState.set(CheckingPauseState::notPaused());
        checker->language.set(SupportedLanguageVariant::en_us);
        monitor->isIgnoredAppFocused.set(false);
        events->isDraggingWindow.set(false);
        events->isScrolling.set(false);
        focusOn(notes, field);

        testCase.change(*this);
        cursor.updateEligibility();
        EXPECT_EQ(cursor.isEligible(), testCase.eligible);
    }
}

TEST_F(AICursorEligibility, TheTwelveLanguagesFormTheirMask) {
    uint64_t mask = 0;
    const QList<SupportedLanguageVariant> &all = SupportedLanguageVariant::allCases();
    for (qsizetype index = 0; index < all.size(); ++index) {
        if (DesktopAICursor::languages().contains(all[index]))
            mask |= uint64_t(1) << index;
    }
    EXPECT_EQ(mask, 0x2405FB80u);
    EXPECT_EQ(DesktopAICursor::languages().size(), 12);
}

TEST_F(AICursorEligibility, ASentenceListOfTheSameCountTriggersNothing) {
    checker->applyParse(checker->outcome().value().parsedTree, sentences({{0, 5}}));
    cursor.start();
    frames(2);
    ASSERT_FALSE(cursor.eligibilityThrottle().tickRecorded());

    checker->applyParse(checker->outcome().value().parsedTree, sentences({{10, 5}}));
    drain();
    EXPECT_FALSE(cursor.eligibilityThrottle().tickRecorded());

    checker->applyParse(checker->outcome().value().parsedTree, sentences({{0, 5}, {6, 4}}));
    drain();
    EXPECT_TRUE(cursor.eligibilityThrottle().tickRecorded());
}

TEST_F(AICursorEligibility, SignalsOnlyOnARealChangeAndThenAsksForASelection) {
    int signals = 0;
    QObject::connect(&cursor, &DesktopAICursor::willChange, [&signals] { ++signals; });
    cursor.start();
    frames(2);
    EXPECT_TRUE(cursor.isEligible()) << "the first evaluation follows start-up within a frame";
    EXPECT_EQ(signals, 1);

    monitor->focus.set(monitor->focus.value());
    frames(2);
    EXPECT_EQ(signals, 1) << "a repeated focus changes nothing";

    events->isScrolling.set(true);
    drain();
    EXPECT_TRUE(cursor.eligibilityThrottle().tickRecorded());
    frames(1);
    EXPECT_FALSE(cursor.isEligible());
    EXPECT_EQ(signals, 2);
    events->isScrolling.set(false);
    frames(1);
    EXPECT_TRUE(cursor.isEligible()) << "back within one frame";
    EXPECT_EQ(signals, 3);
}

TEST_F(AICursorEligibility, PresentableNeedsAnOfferThatShowsWithAPlaceOrTheToolbox) {
    EXPECT_FALSE(cursor.isActiveProviderPresentable()) << "no provider";
    toolbox->isOpen.set(true);
    EXPECT_FALSE(cursor.isActiveProviderPresentable()) << "still no provider";

    auto &provider = static_cast<FakeProvider &>(*cursor.providers().front());
    provider.visible = true;
    cursor.content().selectProvider();
    ASSERT_EQ(cursor.activeProviderKind(), AICursorProviderKind::useAI);
    EXPECT_TRUE(cursor.isActiveProviderPresentable()) << "the toolbox is open";

    toolbox->isOpen.set(false);
    EXPECT_FALSE(cursor.isActiveProviderPresentable()) << "an offer without a place";
    anchor->setPosition(screenRect(10, 20));
    EXPECT_TRUE(cursor.isActiveProviderPresentable());
    provider.visible = false;
    EXPECT_FALSE(cursor.isActiveProviderPresentable()) << "the offer no longer shows";
}

}  // namespace
