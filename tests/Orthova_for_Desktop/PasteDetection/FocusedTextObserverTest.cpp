#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "Orthova_for_Desktop/PasteDetection/DesktopFocusedTextObserver.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Accessibility/Simulated/SimulatedFixture.h"
#include "Platform/Published/Published.h"
#include "Platform/Tasks/VirtualTaskClock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Platform;
using Orthova::FocusedTextFocus;
using Orthova::FocusedTextUpdate;
using PasteDetection::DesktopFocusedTextObserver;
using Kind = FocusedTextUpdate::Kind;

namespace {

class FocusedTextObserverTest : public testing::Test {
protected:
    void SetUp() override {
        observer.focusProvider = [this](QObject *context,
                                        std::function<void(const std::optional<FocusedTextFocus> &)> receive) {
            return focus.subscribe(context, std::move(receive));
        };
        // Any signal without a value stands for the host's text changes.
        observer.textChangedProvider = [this](QObject *context, std::function<void()> receive) {
            return QObject::connect(&textChanges, &QObject::objectNameChanged, context,
                                    [receive = std::move(receive)](const QString &) { receive(); });
        };
        QObject::connect(&observer, &Orthova::FocusedTextObserver::updated,
                         [this](const FocusedTextUpdate &update) { updates.push_back(update); });
        observer.start();
    }

    void load(const QString &name) {
        loadSimulatedFixture(QStringLiteral(ORTHOVA_TEST_FIXTURES "/ax/") + name + QStringLiteral(".json"), *desktop);
    }
    AXUIElement named(const QString &name) const { return *desktop->element(name); }
    // A text area of its own application window.
    AXUIElement newField(const QString &text) {
        SimulatedDesktop::ApplicationFacts facts;
        facts.pid = ++lastPid;
        facts.bundleIdentifier = QStringLiteral("org.example.Host");
        const AXUIElement window =
            desktop->addWindow(desktop->launchApplication(facts), lastPid, QRectF(0, 0, 400, 300));
        const AXUIElement field = desktop->addElement(window, QStringLiteral("AXTextArea"));
        desktop->setText(field, text);
        return field;
    }
    static FocusedTextFocus focusOn(std::optional<QString> id, const AXUIElement &element,
                                    const QString &bundleID = QStringLiteral("org.example.Host")) {
        return {std::move(id), element, bundleID, true};
    }
    // The host says its text changed; the read it schedules starts once the event loop turns.
    void signalTextChange() {
        textChanges.setObjectName(QString::number(++changeSignals));
        QCoreApplication::processEvents();
    }
    std::vector<QString> texts(Kind kind) const {
        std::vector<QString> found;
        for (const FocusedTextUpdate &update : updates)
            if (update.kind == kind)
                found.push_back(update.reading.text);
        return found;
    }

    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    std::shared_ptr<SimulatedDesktop> desktop = SimulatedDesktop::create();
    ScopedService<AXBackend> installDesktop{AXBackend::slot(), desktop};
    Published<std::optional<FocusedTextFocus>> focus{std::nullopt};
    QObject textChanges;
    int changeSignals = 0;
    pid_t lastPid = 600;
    DesktopFocusedTextObserver observer;
    std::vector<FocusedTextUpdate> updates;
};

TEST_F(FocusedTextObserverTest, OneSeedPerFieldThenChangedReadings) {
    const AXUIElement field = newField(QStringLiteral("first"));
    focus.set(focusOn(QStringLiteral("A"), field));
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0], (FocusedTextUpdate{Kind::seed, {QStringLiteral("first"), field, 0}}));

    // The same field again: no seed, and its changes are still followed.
    focus.set(focusOn(QStringLiteral("A"), field));
    EXPECT_EQ(updates.size(), 1u);
    desktop->setText(field, QStringLiteral("first!"));
    signalTextChange();
    EXPECT_EQ(texts(Kind::reading), std::vector<QString>{QStringLiteral("first!")});
    // A reading equal to the last one published says nothing.
    signalTextChange();
    EXPECT_EQ(updates.size(), 2u);

    const AXUIElement other = newField(QStringLiteral("second"));
    focus.set(focusOn(QStringLiteral("B"), other));
    EXPECT_EQ(texts(Kind::seed), (std::vector<QString>{QStringLiteral("first"), QStringLiteral("second")}));
}

TEST_F(FocusedTextObserverTest, TwoFieldsWithoutIdentityCountAsOne) {
    const AXUIElement first = newField(QStringLiteral("one"));
    const AXUIElement second = newField(QStringLiteral("two"));
    focus.set(focusOn(std::nullopt, first));
    focus.set(focusOn(std::nullopt, second));
    EXPECT_EQ(texts(Kind::seed), std::vector<QString>{QStringLiteral("one")});
    // The field followed is still the first.
    desktop->setText(first, QStringLiteral("one more"));
    signalTextChange();
    ASSERT_EQ(texts(Kind::reading), std::vector<QString>{QStringLiteral("one more")});
    EXPECT_EQ(updates.back().reading.element, first);
}

TEST_F(FocusedTextObserverTest, SiblingFieldsSharingAnIdentityAreToldApartByTheirElements) {
    const AXUIElement first = newField(QStringLiteral("one"));
    const AXUIElement sibling = newField(QStringLiteral("two"));
    focus.set(focusOn(QStringLiteral("same ancestors"), first));
    focus.set(focusOn(QStringLiteral("same ancestors"), sibling));
    EXPECT_EQ(texts(Kind::seed), (std::vector<QString>{QStringLiteral("one"), QStringLiteral("two")}));
    desktop->setText(sibling, QStringLiteral("two more"));
    signalTextChange();
    ASSERT_EQ(texts(Kind::reading), std::vector<QString>{QStringLiteral("two more")});
    EXPECT_EQ(updates.back().reading.element, sibling);
}

TEST_F(FocusedTextObserverTest, AnUnsupportedApplicationStaysSilent) {
    const AXUIElement field = newField(QStringLiteral("secret"));
    FocusedTextFocus unsupported = focusOn(QStringLiteral("T"), field, QStringLiteral("org.gnome.Terminal"));
    unsupported.isSupported = false;
    focus.set(unsupported);
    desktop->setText(field, QStringLiteral("secret 2"));
    signalTextChange();
    EXPECT_TRUE(updates.empty());

    // Leaving a followed field for an unsupported one stops following its changes.
    const AXUIElement followed = newField(QStringLiteral("text"));
    focus.set(focusOn(QStringLiteral("F"), followed));
    focus.set(unsupported);
    desktop->setText(followed, QStringLiteral("text 2"));
    signalTextChange();
    EXPECT_EQ(updates.size(), 1u);
    // A focus without an element is followed without a seed.
    focus.set(FocusedTextFocus{QStringLiteral("E"), std::nullopt, QStringLiteral("org.example.Host"), true});
    signalTextChange();
    EXPECT_EQ(updates.size(), 1u);
}

TEST_F(FocusedTextObserverTest, ElectronHostsAreReadAgainUntilTheTextSettles) {
    const AXUIElement field = newField(QStringLiteral("draft"));
    focus.set(focusOn(QStringLiteral("S"), field, QStringLiteral("com.tinyspeck.slackmacgap")));

    desktop->setText(field, QStringLiteral("draft 1"));
    signalTextChange();
    EXPECT_TRUE(texts(Kind::reading).empty()) << "the first read waits for a second one";
    clock->advance(49ms);
    EXPECT_TRUE(texts(Kind::reading).empty());
    clock->advance(1ms);
    EXPECT_EQ(texts(Kind::reading), std::vector<QString>{QStringLiteral("draft 1")});

    // A text that keeps changing: the fifth read, at 200 ms, is published without a further wait.
    desktop->setText(field, QStringLiteral("v1"));
    signalTextChange();
    for (const char *next : {"v2", "v3", "v4", "v5"}) {
        desktop->setText(field, QString::fromUtf8(next));
        EXPECT_EQ(texts(Kind::reading).size(), 1u) << next;
        clock->advance(50ms);
    }
    EXPECT_EQ(texts(Kind::reading).back(), u"v5");
    clock->advance(1s);
    EXPECT_EQ(texts(Kind::reading).size(), 2u);
}

TEST_F(FocusedTextObserverTest, ANewerSignalOrFocusDropsTheReadInFlight) {
    const AXUIElement field = newField(QStringLiteral("a"));
    focus.set(focusOn(QStringLiteral("O"), field, QStringLiteral("md.obsidian")));
    desktop->setText(field, QStringLiteral("ab"));
    signalTextChange();
    clock->advance(20ms);
    desktop->setText(field, QStringLiteral("abc"));
    signalTextChange();
    clock->advance(200ms);
    EXPECT_EQ(texts(Kind::reading), std::vector<QString>{QStringLiteral("abc")});

    desktop->setText(field, QStringLiteral("abcd"));
    signalTextChange();
    clock->advance(20ms);
    const AXUIElement other = newField(QStringLiteral("elsewhere"));
    focus.set(focusOn(QStringLiteral("P"), other));
    clock->advance(200ms);
    EXPECT_EQ(texts(Kind::reading), std::vector<QString>{QStringLiteral("abc")});
}

TEST_F(FocusedTextObserverTest, TheWordProcessorIsReadFromThePagesMainTextArea) {
    load(QStringLiteral("word-two-pages"));
    // The page's group: its main text area is found below it, at its place in the document.
    focus.set(focusOn(QStringLiteral("W"), named(QStringLiteral("page1")), QStringLiteral("com.microsoft.Word")));
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].reading, (Orthova::TextReading{QStringLiteral("Closing words on the Sales table."),
                                                        named(QStringLiteral("body1")), 61}));
    // Outside any page the element is read as it is.
    const AXUIElement loose = newField(QStringLiteral("loose"));
    focus.set(focusOn(QStringLiteral("W2"), loose, QStringLiteral("com.microsoft.Word")));
    EXPECT_EQ(updates.back().reading, (Orthova::TextReading{QStringLiteral("loose"), loose, 0}));
}

TEST_F(FocusedTextObserverTest, PagesReadsItsPartOfTheSharedText) {
    load(QStringLiteral("pages-document"));
    const AXUIElement document = named(QStringLiteral("document"));
    const QString whole = AccessibilityExtensions::stringValue(document);
    const auto sharing = [&](TextRange range) {
        desktop->setAttribute(document, QStringLiteral("AXSharedCharacterRange"), AXAttributeValue(AXValue(range)));
    };
    struct Case {
        const char *name;
        TextRange shared;
        qsizetype start;
        qsizetype length;
    };
    const Case cases[] = {
        {"inside", {11, 10}, 11, 10},
        {"past the end, clamped", {whole.size() - 5, 100}, whole.size() - 5, 5},
        {"length 0: the whole value", {5, 0}, 0, whole.size()},
        {"wholly past the end: the whole value", {whole.size() + 3, 4}, 0, whole.size()},
    };
    int id = 0;
    for (const Case &c : cases) {
        sharing(c.shared);
        focus.set(focusOn(QString::number(++id), document, QStringLiteral("com.apple.iWork.Pages")));
        EXPECT_EQ(updates.back().reading, (Orthova::TextReading{whole.sliced(c.start, c.length), document, c.start}))
            << c.name;
    }
}

TEST_F(FocusedTextObserverTest, MailReadsItsWebAreaThroughTextMarkers) {
    load(QStringLiteral("mail-compose"));
    const AXUIElement body = named(QStringLiteral("body"));
    focus.set(focusOn(QStringLiteral("1"), body, QStringLiteral("com.apple.mail")));
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_TRUE(updates[0].reading.text.contains(u"Hi")) << updates[0].reading.text.toStdString();

    desktop->injectError(body, QStringLiteral("AXStartTextMarker"), AXError::attributeUnsupported);
    focus.set(focusOn(QStringLiteral("2"), body, QStringLiteral("com.apple.mail")));
    EXPECT_EQ(updates.back().reading, (Orthova::TextReading{QString(), body, 0}));

    // Its other fields hold their text as a value.
    focus.set(focusOn(QStringLiteral("3"), named(QStringLiteral("subject")), QStringLiteral("com.apple.mail")));
    EXPECT_EQ(updates.back().reading.text, u"Plans");
}

}  // namespace
