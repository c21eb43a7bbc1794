// The accessibility interface's contract, written against AXBackend and run for every
// backend, then what the simulated desktop adds for tests.
#include "AtSpiTestHost.h"
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Accessibility/Simulated/SimulatedFixture.h"
#include "Platform/Accessibility/UserChosenRequests.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"
#include "support/HostSuite.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TimeBudget.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <thread>
#include <unordered_set>

using namespace Platform;

namespace {

SimulatedDesktop::ApplicationFacts host(pid_t pid, const QString &name, const QString &bundleIdentifier = {}) {
    SimulatedDesktop::ApplicationFacts facts;
    facts.pid = pid;
    facts.name = name;
    if (!bundleIdentifier.isEmpty())
        facts.bundleIdentifier = bundleIdentifier;
    return facts;
}

// What the contract needs of a desktop: one host application with a window holding a text
// field, and ways to make that host act.
class ContractDesktop {
public:
    virtual ~ContractDesktop() = default;
    virtual AXBackend &backend() = 0;
    virtual pid_t hostPid() = 0;
    virtual AXUIElement textField() = 0;
    // The host's text changes as if the user typed; callable from any thread.
    virtual void typeIntoTextField(const QString &text) = 0;
    // How many notices one such change may give at most.
    virtual size_t noticesOfOneChange() { return 1; }
    // The host's selection in the field moves as if the user moved it; start == end is a caret.
    virtual void selectInTextField(int start, int end) = 0;
    virtual void quitHost() = 0;
    // The host ends at once, saying goodbye to nobody.
    virtual void crashHost() = 0;
    // Withdraws this process's accessibility trust; false when the desktop cannot.
    virtual bool revokeTrust() = 0;
    // Lets what the host did so far reach this process's event loop and be delivered.
    virtual void settle() { QCoreApplication::processEvents(); }
};

class SimulatedContractDesktop : public ContractDesktop {
public:
    SimulatedContractDesktop() : m_desktop(SimulatedDesktop::create()) {
        const AXUIElement application = m_desktop->launchApplication(host(4242, QStringLiteral("Host")));
        const AXUIElement window = m_desktop->addWindow(application, 17, QRectF(0, 0, 400, 300));
        m_textField = m_desktop->addElement(window, QStringLiteral("AXTextArea"));
        m_desktop->setText(*m_textField, QStringLiteral("Hello"));
    }
    AXBackend &backend() override { return *m_desktop; }
    pid_t hostPid() override { return 4242; }
    AXUIElement textField() override { return *m_textField; }
    void typeIntoTextField(const QString &text) override { m_desktop->changeValue(*m_textField, text); }
    void selectInTextField(int start, int end) override { m_desktop->selectText(*m_textField, {start, end - start}); }
    void quitHost() override { m_desktop->quit(4242); }
    void crashHost() override { m_desktop->quit(4242); }
    bool revokeTrust() override {
        m_desktop->setTrusted(false);
        return true;
    }

private:
    std::shared_ptr<SimulatedDesktop> m_desktop;
    std::optional<AXUIElement> m_textField;
};

// A text host on a real desktop session, through AT-SPI; made only inside the session's child.
class AtSpiContractDesktop : public ContractDesktop {
public:
    // The contract's cases over the AT-SPI desktop with that kind of host.
    static QString sessionFilter(TestSupport::TextHostKind kind) {
        return QStringLiteral("Backends/AXBackendContract.*/AtSpi") +
               QString::fromStdString(TestSupport::textHostKindName(kind));
    }

    explicit AtSpiContractDesktop(TestSupport::TextHostKind kind) : m_host(kind) {
        m_host.listen();  // before the host joins: the cases need its events
        if (!m_host.start())
            throw std::runtime_error("the text host did not come onto the accessibility bus");
        m_host.host.send({{"command", "set-text"}, {"field", "Editor"}, {"text", "Hello"}});
        m_textField = m_host.find(QStringLiteral("Editor"));
        if (!m_textField)
            throw std::runtime_error("the host's editor was not found");
        m_host.settle(*m_textField);  // the start's own events are over before a case begins
    }
    AXBackend &backend() override { return *m_host.desktop; }
    pid_t hostPid() override { return m_host.host.pid(); }
    AXUIElement textField() override { return *m_textField; }
    // The host is driven from the main thread; another thread's typing is queued there.
    void typeIntoTextField(const QString &text) override {
        QMetaObject::invokeMethod(
            qApp,
            [this, text] {
                m_host.host.post({{"command", "set-text"}, {"field", "Editor"}, {"text", text.toStdString()}});
            },
            Qt::QueuedConnection);
    }
    void selectInTextField(int start, int end) override {
        m_host.host.send({{"command", "select"}, {"field", "Editor"}, {"start", start}, {"end", end}});
    }
    void quitHost() override {
        m_host.host.send({{"command", "quit"}});
        m_host.host.waitForExit();
    }
    void crashHost() override {
        m_host.host.post({{"command", "crash"}});
        m_host.host.waitForExit();
    }
    bool revokeTrust() override { return TestSupport::setAccessibilityEnabled(false); }
    void settle() override { m_host.settle(*m_textField); }
    // A toolkit replaces text as a deletion and an insertion; on a loaded bus the two arrive in
    // different turns of the loop and are told apart.
    size_t noticesOfOneChange() override { return 2; }

    ~AtSpiContractDesktop() override { TestSupport::setAccessibilityEnabled(true); }

private:
    AtSpiTestHost m_host;
    std::optional<AXUIElement> m_textField;
};

using DesktopFactory = std::function<std::unique_ptr<ContractDesktop>()>;

struct NamedDesktop {
    std::string name;
    DesktopFactory make;
};
void PrintTo(const NamedDesktop &desktop, std::ostream *out) { *out << desktop.name; }

// Records what observer callbacks received; the context pointer of every registration.
struct Received {
    struct Call {
        AXUIElement element;
        QString notification;
        QThread *thread;
    };
    std::vector<Call> calls;
};

void recordAccessibilityNotice(const AXObserverRef &, const AXUIElement &element, const QString &notification,
                               void *context) {
    static_cast<Received *>(context)->calls.push_back({element, notification, QThread::currentThread()});
}

class AXBackendContract : public testing::TestWithParam<NamedDesktop> {
protected:
    void SetUp() override { desktop = GetParam().make(); }
    AXBackend &backend() { return desktop->backend(); }
    AXObserverRef observer() {
        AXResult<AXObserverRef> created = backend().createObserver(desktop->hostPid(), recordAccessibilityNotice);
        EXPECT_EQ(created.error, AXError::success);
        return created.value;
    }
    // Settles, and waits for the first delivery should settling not be enough: on a loaded
    // machine the bus's events can take more turns of the loop than settle() gives them.
    bool settledWithADelivery(const Received &received) {
        desktop->settle();
        return TestSupport::waitFor([&] { return !received.calls.empty(); });
    }

    std::unique_ptr<ContractDesktop> desktop;
};
TESTSUPPORT_CHILD_CASES("Backends/AXBackendContract.*/AtSpi*");

TEST_P(AXBackendContract, HandlesOfOneElementAreEqualAndHashAlike) {
    const AXUIElement application = backend().createApplication(desktop->hostPid());
    const AXUIElement again = backend().createApplication(desktop->hostPid());
    EXPECT_EQ(application, again);
    EXPECT_EQ(application.hash(), again.hash());

    const auto window = backend().copyAttributeValue(desktop->textField(), QStringLiteral("AXWindow"));
    const auto windows = backend().copyAttributeValue(application, QStringLiteral("AXWindows"));
    ASSERT_EQ(window.error, AXError::success);
    ASSERT_EQ(windows.error, AXError::success);
    const AXUIElement viaChild = *window.value.get<AXUIElement>();
    const AXUIElement viaApplication = *windows.value.get<AXAttributeValue::List>()->front().get<AXUIElement>();
    EXPECT_EQ(viaChild, viaApplication);
    EXPECT_EQ(viaChild.hash(), viaApplication.hash());
    EXPECT_FALSE(viaChild == application);

    const std::unordered_set<AXUIElement> set{application, again, viaChild, viaApplication, desktop->textField()};
    EXPECT_EQ(set.size(), 3u);
}

TEST_P(AXBackendContract, MultipleAttributesAnswerOneEntryPerNameWithErrorsInPlace) {
    const auto answer = backend().copyMultipleAttributeValues(
        desktop->textField(),
        {QStringLiteral("AXRole"), QStringLiteral("AXNoSuchAttribute"), QStringLiteral("AXValue")});
    ASSERT_EQ(answer.error, AXError::success);
    ASSERT_EQ(answer.value.size(), 3u);
    EXPECT_NE(answer.value[0].get<QString>(), nullptr);
    const AXErrorEntry *failed = answer.value[1].get<AXErrorEntry>();
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->error == AXError::attributeUnsupported || failed->error == AXError::noValue);
    EXPECT_EQ(answer.value[2], AXAttributeValue(QStringLiteral("Hello")));
}

TEST_P(AXBackendContract, AddingNotificationsAnswersPerName) {
    const AXObserverRef watching = observer();
    Received received;
    EXPECT_EQ(watching->addNotification(desktop->textField(), QStringLiteral("AXValueChanged"), &received),
              AXError::success);
    EXPECT_EQ(watching->addNotification(desktop->textField(), QStringLiteral("AXValueChanged"), &received),
              AXError::notificationAlreadyRegistered);
    EXPECT_EQ(watching->addNotification(desktop->textField(), QStringLiteral("AXSelectedTextChanged"), &received),
              AXError::success);
}

TEST_P(AXBackendContract, NotificationsArriveLaterOnTheCreatingThread) {
    const AXObserverRef watching = observer();
    Received received;
    ASSERT_EQ(watching->addNotification(desktop->textField(), QStringLiteral("AXValueChanged"), &received),
              AXError::success);

    std::thread typist([this] { desktop->typeIntoTextField(QStringLiteral("Hello world")); });
    typist.join();
    EXPECT_TRUE(received.calls.empty()) << "delivered inside the call that caused it";

    ASSERT_TRUE(settledWithADelivery(received));
    desktop->settle();
    ASSERT_LE(received.calls.size(), desktop->noticesOfOneChange()) << "one change, delivered once per host event";
    for (const Received::Call &call : received.calls) {
        EXPECT_EQ(call.element, desktop->textField());
        EXPECT_EQ(call.notification, QStringLiteral("AXValueChanged"));
        EXPECT_EQ(call.thread, QThread::currentThread());
    }
}

// What the selection monitor waits for instead of polling: a selection and a caret move each
// tell of themselves.
TEST_P(AXBackendContract, SelectionsAndCaretMovesAreDelivered) {
    const AXObserverRef watching = observer();
    Received received;
    ASSERT_EQ(watching->addNotification(desktop->textField(), QStringLiteral("AXSelectedTextChanged"), &received),
              AXError::success);
    for (const auto &[start, end] : {std::pair(1, 4), std::pair(2, 2), std::pair(5, 5)}) {
        received.calls.clear();
        desktop->selectInTextField(start, end);
        ASSERT_TRUE(settledWithADelivery(received)) << start << "-" << end;
        EXPECT_EQ(received.calls[0].element, desktop->textField());
        EXPECT_EQ(received.calls[0].notification, QStringLiteral("AXSelectedTextChanged"));
    }
}

TEST_P(AXBackendContract, ARegistrationOnTheApplicationCoversItsElements) {
    const AXObserverRef watching = observer();
    Received received;
    const AXUIElement application = backend().createApplication(desktop->hostPid());
    ASSERT_EQ(watching->addNotification(application, QStringLiteral("AXValueChanged"), &received), AXError::success);

    desktop->typeIntoTextField(QStringLiteral("Hello again"));
    ASSERT_TRUE(settledWithADelivery(received));
    desktop->settle();
    // A toolkit may send one change's deletion and insertion apart, which a loaded machine
    // delivers in two turns: each delivery names the field.
    for (const Received::Call &call : received.calls)
        EXPECT_EQ(call.element, desktop->textField());
}

TEST_P(AXBackendContract, ReleasingTheObserverStopsDelivery) {
    AXObserverRef watching = observer();
    Received received;
    ASSERT_EQ(watching->addNotification(desktop->textField(), QStringLiteral("AXValueChanged"), &received),
              AXError::success);
    desktop->typeIntoTextField(QStringLiteral("queued before the release"));
    watching.reset();
    desktop->settle();
    desktop->typeIntoTextField(QStringLiteral("after the release"));
    desktop->settle();
    EXPECT_TRUE(received.calls.empty());
}

TEST_P(AXBackendContract, WithoutTrustEveryRequestAnswersAPIDisabled) {
    ASSERT_TRUE(desktop->revokeTrust()) << "the desktop did not withdraw trust";
    EXPECT_FALSE(backend().isProcessTrusted());
    EXPECT_EQ(backend().copyAttributeValue(desktop->textField(), QStringLiteral("AXRole")).error, AXError::apiDisabled);
    EXPECT_EQ(backend().copyMultipleAttributeValues(desktop->textField(), {QStringLiteral("AXRole")}).error,
              AXError::apiDisabled);
    EXPECT_EQ(backend().setAttributeValue(desktop->textField(), QStringLiteral("AXFocused"), true),
              AXError::apiDisabled);
    EXPECT_EQ(backend().getPid(desktop->textField()).error, AXError::apiDisabled);
    EXPECT_EQ(backend().createObserver(desktop->hostPid(), recordAccessibilityNotice).error, AXError::apiDisabled);
}

// After the host has ended, its application and every element of it are invalid.
void expectTheHostsElementsInvalid(AXBackend &backend, ContractDesktop &desktop, const AXUIElement &application) {
    EXPECT_EQ(backend.copyAttributeValue(desktop.textField(), QStringLiteral("AXRole")).error,
              AXError::invalidUIElement);
    EXPECT_EQ(backend.copyAttributeValue(application, QStringLiteral("AXRole")).error, AXError::invalidUIElement);
    EXPECT_EQ(backend.copyMultipleAttributeValues(desktop.textField(), {QStringLiteral("AXRole")}).error,
              AXError::invalidUIElement);
    // The frame, as the overlay reads it after the focus moved: no position and no size.
    const AXResult<std::vector<AXAttributeValue>> frame = backend.copyMultipleAttributeValues(
        desktop.textField(), {QStringLiteral("AXPosition"), QStringLiteral("AXSize")});
    EXPECT_TRUE(frame.error != AXError::success ||
                std::all_of(frame.value.begin(), frame.value.end(),
                            [](const AXAttributeValue &entry) { return entry.get<AXErrorEntry>() != nullptr; }));
    const AXUIElement afterwards = backend.createApplication(desktop.hostPid());
    EXPECT_EQ(backend.copyAttributeValue(afterwards, QStringLiteral("AXRole")).error, AXError::invalidUIElement);
    EXPECT_EQ(backend.getPid(desktop.textField()).error, AXError::invalidUIElement);
}

// The programs the left notice names, while it lives.
struct LeftNotices {
    LeftNotices() {
        NotificationCenter::defaultCenter().observe(
            axApplicationLeftNotice(), &receiver,
            [this](const QVariantMap &info) { pids << info.value(QStringLiteral("pid")).toInt(); });
    }
    QObject receiver;
    QList<int> pids;
};

TEST_P(AXBackendContract, AQuitApplicationsElementsAreInvalid) {
    const AXUIElement application = backend().createApplication(desktop->hostPid());
    const LeftNotices left;
    desktop->quitHost();
    EXPECT_TRUE(TestSupport::waitFor([&] { return left.pids.contains(desktop->hostPid()); })) << "the left notice";
    expectTheHostsElementsInvalid(backend(), *desktop, application);
}

TEST_P(AXBackendContract, ACrashedApplicationsElementsAreInvalid) {
    const AXUIElement application = backend().createApplication(desktop->hostPid());
    const LeftNotices left;
    desktop->crashHost();
    EXPECT_TRUE(TestSupport::waitFor([&] { return left.pids.contains(desktop->hostPid()); })) << "the left notice";
    expectTheHostsElementsInvalid(backend(), *desktop, application);
}

// The AT-SPI desktop with each kind of host, whose cases run only inside that kind's session child.
NamedDesktop atSpiDesktop(TestSupport::TextHostKind kind) {
    return {"AtSpi" + TestSupport::textHostKindName(kind),
            [kind]() -> std::unique_ptr<ContractDesktop> { return std::make_unique<AtSpiContractDesktop>(kind); }};
}

std::vector<NamedDesktop> contractDesktops() {
    std::vector<NamedDesktop> desktops{{"Simulated", [] { return std::make_unique<SimulatedContractDesktop>(); }}};
    for (const TestSupport::TextHostKind kind : TestSupport::allTextHostKinds)
        desktops.push_back(atSpiDesktop(kind));
    return desktops;
}

INSTANTIATE_TEST_SUITE_P(Backends, AXBackendContract, testing::ValuesIn(contractDesktops()),
                         [](const testing::TestParamInfo<NamedDesktop> &info) { return info.param.name; });

class AtSpiHostSession : public testing::TestWithParam<TestSupport::TextHostKind> {};

// The AT-SPI desktop's contract cases, each on a fresh host, in one private desktop session.
TEST_P(AtSpiHostSession, TheContractHoldsOnTheRealDesktop) {
    if (!TestSupport::requireDesktopPrograms())
        return;
    EXPECT_EQ(TestSupport::runInDesktopSession(AtSpiContractDesktop::sessionFilter(GetParam())), 0);
}

// The busy cases' AT-SPI time-out, stretched as the tests' waits are: what a slow host may cost us
// is measured in it, and so are the cases' hangs, so that they keep their relation on a slower build.
int busyCasesTimeoutMs() { return TestSupport::timeBudget(500); }
// A slow answer: over a fifth of a time-out, well within one, and five of them cost over two.
int slowHangMs() { return busyCasesTimeoutMs() * 12 / 25; }

// A host whose main thread hangs: the first request times out, and the busy host is then left
// alone, answering at once without a call, until the pause is over.
TEST_P(AtSpiHostSession, AHangingHostIsLeftAloneWhileBusy) {
    if (!TestSupport::requireDesktopPrograms())
        return;
    const ScopedEnvironmentVariable timeout("ORTHOVA_ATSPI_TIMEOUT_MS", QByteArray::number(busyCasesTimeoutMs()));
    EXPECT_EQ(TestSupport::runHostSuiteInDesktopSession(QStringLiteral("Hosts/AtSpiBusy"), GetParam()), 0);
}

INSTANTIATE_TEST_SUITE_P(Hosts, AtSpiHostSession, TestSupport::textHostKinds(), TestSupport::textHostKindTestName);

class AtSpiBusy : public TestSupport::HostSuite {};
TESTSUPPORT_CHILD_CASES("Hosts/AtSpiBusy.*");

INSTANTIATE_TEST_SUITE_P(Hosts, AtSpiBusy, TestSupport::textHostKinds(), TestSupport::textHostKindTestName);

TEST_P(AtSpiBusy, ATimeOutMarksTheHostBusyForTwoSeconds) {
    AtSpiTestHost host(kind());
    ASSERT_TRUE(host.start());
    const std::optional<AXUIElement> editor = host.find(QStringLiteral("Editor"));
    ASSERT_TRUE(editor);
    ASSERT_EQ(host.host.send({{"command", "hang"}, {"ms", 2 * busyCasesTimeoutMs()}}).value("ok", false), true);

    EXPECT_EQ(host.desktop->copyAttributeValue(*editor, QStringLiteral("AXRole")).error, AXError::cannotComplete);
    const int requests = host.desktop->requestCount();
    EXPECT_EQ(host.desktop->copyAttributeValue(*editor, QStringLiteral("AXValue")).error, AXError::cannotComplete);
    EXPECT_EQ(host.desktop->copyAttributeValue(host.application(), QStringLiteral("AXTitle")).error,
              AXError::cannotComplete);
    EXPECT_EQ(host.desktop->requestCount(), requests) << "a busy host is not asked";

    // Once the pause is over, the host answers again.
    EXPECT_TRUE(TestSupport::waitFor(
        [&] { return host.desktop->copyAttributeValue(*editor, QStringLiteral("AXRole")).error == AXError::success; },
        10000));
}

// A host that answers every call late, each within the time-out, holds this thread for as long
// as it is asked: once its answers took over two time-outs, it is left alone as a busy one is,
// so that it cannot hold up everything else.
TEST_P(AtSpiBusy, AHostThatAnswersSlowlyIsLeftAloneOnceItHeldUsTooLong) {
    AtSpiTestHost host(kind());
    ASSERT_TRUE(host.start());
    const std::optional<AXUIElement> editor = host.find(QStringLiteral("Editor"));
    ASSERT_TRUE(editor);

    // Each request finds the host busy for a while first.
    const auto slowRole = [&] {
        host.host.send({{"command", "hang"}, {"ms", slowHangMs()}});
        return host.desktop->copyAttributeValue(*editor, QStringLiteral("AXRole")).error;
    };
    int answered = 0;
    while (answered < 10 && slowRole() == AXError::success)
        ++answered;
    EXPECT_GE(answered, 1) << "a slow host is still read";
    EXPECT_LE(answered, 5) << "but not for longer than two time-outs at a time";
    const int requests = host.desktop->requestCount();
    EXPECT_EQ(host.desktop->copyAttributeValue(*editor, QStringLiteral("AXValue")).error, AXError::cannotComplete);
    EXPECT_EQ(host.desktop->requestCount(), requests) << "a host left alone is not asked";
}

// The fix the user chose still reaches a host left alone for being slow, though its answers stay
// slow, while the background reads before and after it are refused without a call.
TEST_P(AtSpiBusy, AFixTheUserChoseIsWrittenToAHostLeftAloneForBeingSlow) {
    AtSpiTestHost host(kind());
    ASSERT_TRUE(host.start());
    const std::optional<AXUIElement> editor = host.find(QStringLiteral("Editor"));
    ASSERT_TRUE(editor);
    host.host.send({{"command", "set-text"}, {"field", "Editor"}, {"text", "A tset here"}});
    host.settle(*editor);

    // Each call finds the host busy for a while first.
    const auto slowly = [&](auto call) {
        host.host.send({{"command", "hang"}, {"ms", slowHangMs()}});
        return call();
    };
    const auto read = [&](const char *name) {
        return host.desktop->copyAttributeValue(*editor, QString::fromLatin1(name));
    };
    int answered = 0;
    while (answered < 10 && slowly([&] { return read("AXRole").error; }) == AXError::success)
        ++answered;
    ASSERT_LT(answered, 10) << "the slow host was never left alone";
    const auto expectBackgroundReadsRefused = [&] {
        const int requests = host.desktop->requestCount();
        EXPECT_EQ(read("AXValue").error, AXError::cannotComplete);
        EXPECT_EQ(host.desktop->requestCount(), requests) << "a host left alone is not asked";
    };
    expectBackgroundReadsRefused();

    {
        // The replacer's calls, each answered slowly: together they hold us over two time-outs
        // again, and the write still goes on to its end.
        const UserChosenRequests userChosen;
        EXPECT_EQ(slowly([&] { return read("AXRole").error; }), AXError::success);
        EXPECT_EQ(slowly([&] { return read("AXFocused").error; }), AXError::success);
        EXPECT_EQ(slowly([&] {
                      return host.desktop->setAttributeValue(*editor, QStringLiteral("AXSelectedTextRange"),
                                                             AXValue(TextRange{2, 4}));
                  }),
                  AXError::success);
        EXPECT_EQ(slowly([&] { return read("AXSelectedText").value; }), AXAttributeValue(QStringLiteral("tset")));
        EXPECT_EQ(slowly([&] {
                      return host.desktop->setAttributeValue(*editor, QStringLiteral("AXSelectedText"),
                                                             AXAttributeValue(QStringLiteral("test")));
                  }),
                  AXError::success);
    }
    EXPECT_EQ(host.host.send({{"command", "text"}, {"field", "Editor"}}).value("text", ""), "A test here");
    expectBackgroundReadsRefused();
}

// A host about to ask us for the clipboard is not asked anything until it is released, or
// until its hold runs out.
TEST_P(AtSpiBusy, AHeldHostIsNotAskedUntilReleasedOrTheHoldEnds) {
    AtSpiTestHost host(kind());
    ASSERT_TRUE(host.start());
    const std::optional<AXUIElement> editor = host.find(QStringLiteral("Editor"));
    ASSERT_TRUE(editor);
    ASSERT_TRUE(TestSupport::waitFor([&] {
        const auto front = host.workspace->frontmostApplication();
        return front && front->processIdentifier() == host.host.pid();
    }));
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> virtualTime(TaskClock::slot(), clock);
    const AXUIElement systemWide = host.desktop->createSystemWide();

    host.desktop->holdRequests(host.host.pid(), std::chrono::milliseconds(1000));
    const int requests = host.desktop->requestCount();
    EXPECT_EQ(host.desktop->copyAttributeValue(*editor, QStringLiteral("AXRole")).error, AXError::cannotComplete);
    EXPECT_EQ(host.desktop->copyAttributeValue(systemWide, QStringLiteral("AXFocusedUIElement")).error,
              AXError::cannotComplete);
    EXPECT_EQ(host.desktop->requestCount(), requests) << "a held host is not asked";
    host.desktop->releaseRequests(host.host.pid());
    EXPECT_EQ(host.desktop->copyAttributeValue(*editor, QStringLiteral("AXRole")).error, AXError::success);

    host.desktop->holdRequests(host.host.pid(), std::chrono::milliseconds(1000));
    clock->advance(std::chrono::milliseconds(999));
    EXPECT_EQ(host.desktop->copyAttributeValue(*editor, QStringLiteral("AXRole")).error, AXError::cannotComplete);
    clock->advance(std::chrono::milliseconds(1));
    EXPECT_EQ(host.desktop->copyAttributeValue(*editor, QStringLiteral("AXRole")).error, AXError::success);
}

// A program that comes onto the bus after the desktop started, and leaves it, is announced
// without anyone asking for it.
TEST(AtSpiSession, ProgramsJoiningAndLeavingTheBusAreAnnounced) {
    if (!TestSupport::requireDesktopPrograms())
        return;
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("AtSpiMembership")), 0);
}

class AtSpiMembership : public TestSupport::ChildSuite {};
TESTSUPPORT_CHILD_CASES("AtSpiMembership.*");

TEST_F(AtSpiMembership, AHostStartedLaterIsAnnouncedAsJoinedAndItsCrashAsLeft) {
    const auto desktop = AtSpiDesktop::create(nullptr);
    QObject receiver;
    QList<int> joined, left;
    NotificationCenter &notices = NotificationCenter::defaultCenter();
    notices.observe(axApplicationJoinedNotice(), &receiver,
                    [&](const QVariantMap &info) { joined << info.value(QStringLiteral("pid")).toInt(); });
    notices.observe(axApplicationLeftNotice(), &receiver,
                    [&](const QVariantMap &info) { left << info.value(QStringLiteral("pid")).toInt(); });

    TestSupport::TextHostProcess host;
    ASSERT_TRUE(host.start());
    EXPECT_TRUE(TestSupport::waitFor([&] { return joined.contains(host.pid()); }, 20000));
    EXPECT_TRUE(left.isEmpty());

    ::kill(host.pid(), SIGKILL);
    host.waitForExit();
    EXPECT_TRUE(TestSupport::waitFor([&] { return left.contains(host.pid()); }));
    EXPECT_EQ(joined.count(host.pid()), 1);
}

// --- The simulated desktop ---------------------------------------------------------------

class SimulatedDesktopTest : public testing::Test {
protected:
    SimulatedDesktopTest() : desktop(SimulatedDesktop::create()) {
        application =
            desktop->launchApplication(host(7, QStringLiteral("Editor"), QStringLiteral("org.example.Editor")));
        window = desktop->addWindow(*application, 31, QRectF(0, 0, 400, 300));
    }

    // A text area at (100, 50) whose lines hold `columns` characters of 8 x 16 points.
    AXUIElement textArea(const QString &text, int columns, double height = 160) {
        const AXUIElement area = desktop->addElement(*window, QStringLiteral("AXTextArea"));
        desktop->setFrame(area, QRectF(100, 50, columns * 8, height));
        desktop->setText(area, text);
        return area;
    }

    AXAttributeValue read(const AXUIElement &element, const QString &attribute) {
        auto answer = desktop->copyAttributeValue(element, attribute);
        EXPECT_EQ(answer.error, AXError::success) << attribute.toStdString();
        return answer.value;
    }

    AXResult<AXAttributeValue> ask(const AXUIElement &element, const QString &attribute,
                                   const AXAttributeValue &parameter) {
        return desktop->copyParameterizedAttributeValue(element, attribute, parameter);
    }

    std::shared_ptr<SimulatedDesktop> desktop;
    std::optional<AXUIElement> application;
    std::optional<AXUIElement> window;
};

TEST_F(SimulatedDesktopTest, LinesEndAtLineFeedCarriageReturnLineFeedLineSeparatorAndTheFrameWidth) {
    // Lines: "ab\n" | "cd\r\n" | "ef\u2028" | "ghij" | "kl" (wrapped at 4 columns).
    const AXUIElement area = textArea(QStringLiteral("ab\ncd\r\nef") + QChar(0x2028) + QStringLiteral("ghijkl"), 4);
    const std::vector<std::pair<int64_t, TextRange>> lines = {
        {0, {0, 3}}, {1, {3, 4}}, {2, {7, 3}}, {3, {10, 4}}, {4, {14, 2}}};
    for (const auto &[line, range] : lines) {
        const auto answer = ask(area, QStringLiteral("AXRangeForLine"), line);
        ASSERT_EQ(answer.error, AXError::success) << line;
        EXPECT_EQ(answer.value.get<AXValue>()->range(), range) << line;
    }
    const std::vector<std::pair<int64_t, int64_t>> lineOfIndex = {{0, 0}, {2, 0},  {3, 1},  {5, 1}, {6, 1},
                                                                  {9, 2}, {13, 3}, {14, 4}, {16, 4}};
    for (const auto &[index, line] : lineOfIndex)
        EXPECT_EQ(ask(area, QStringLiteral("AXLineForIndex"), index).value, AXAttributeValue(line)) << index;
    EXPECT_EQ(ask(area, QStringLiteral("AXLineForIndex"), int64_t(17)).error, AXError::illegalArgument);
}

TEST_F(SimulatedDesktopTest, BoundsAreCellsAndTheUnionOverLines) {
    const AXUIElement area = textArea(QStringLiteral("abcdefgh"), 4);
    const auto bounds = [&](TextRange range) {
        const auto answer = ask(area, QStringLiteral("AXBoundsForRange"), AXValue(range));
        return answer.error == AXError::success ? answer.value.get<AXValue>()->rect() : std::nullopt;
    };
    EXPECT_EQ(bounds({1, 2}), QRectF(108, 50, 16, 16));
    EXPECT_EQ(bounds({2, 4}), QRectF(100, 50, 32, 32));
    EXPECT_EQ(bounds({8, 0}), QRectF(132, 66, 0, 16));
    EXPECT_EQ(bounds({7, 2}), std::nullopt);
    desktop->setScrollOffset(area, 16);
    EXPECT_EQ(bounds({4, 1}), QRectF(100, 50, 8, 16));
}

TEST_F(SimulatedDesktopTest, TheVisibleCharacterRangeHoldsTheLinesInsideTheFrame) {
    const AXUIElement area = textArea(QStringLiteral("aaaabbbbccccdddd"), 4, 40);
    EXPECT_EQ(read(area, QStringLiteral("AXVisibleCharacterRange")), AXAttributeValue(AXValue(TextRange{0, 8})));
    desktop->setScrollOffset(area, 16);
    EXPECT_EQ(read(area, QStringLiteral("AXVisibleCharacterRange")), AXAttributeValue(AXValue(TextRange{4, 8})));
}

TEST_F(SimulatedDesktopTest, TheSystemWideElementLeadsToTheFrontmostApplicationAndItsFocus) {
    const AXUIElement systemWide = desktop->createSystemWide();
    EXPECT_EQ(desktop->copyAttributeValue(systemWide, QStringLiteral("AXFocusedApplication")).error, AXError::noValue);
    const AXUIElement area = textArea(QStringLiteral("x"), 4);
    desktop->focusElement(area);
    desktop->activate(7);
    EXPECT_EQ(read(systemWide, QStringLiteral("AXFocusedApplication")), AXAttributeValue(*application));
    EXPECT_EQ(read(*application, QStringLiteral("AXFocusedUIElement")), AXAttributeValue(area));
    EXPECT_EQ(read(*application, QStringLiteral("AXFocusedWindow")), AXAttributeValue(*window));
}

TEST_F(SimulatedDesktopTest, AnElementInsideAWindowHasThatWindowsNumber) {
    const AXUIElement group = desktop->addElement(*window, QStringLiteral("AXGroup"));
    const AXUIElement button = desktop->addElement(group, QStringLiteral("AXButton"));
    EXPECT_EQ(desktop->getWindow(button).value, 31u);
    EXPECT_EQ(desktop->getWindow(*window).value, 31u);
    EXPECT_EQ(desktop->getWindow(*application).error, AXError::noValue);
    EXPECT_EQ(read(button, QStringLiteral("AXWindow")), AXAttributeValue(*window));
}

TEST_F(SimulatedDesktopTest, AWebAreasMarkersCountItsStaticTextsInPreOrder) {
    const AXUIElement web = desktop->addElement(*window, QStringLiteral("AXWebArea"));
    const AXUIElement first = desktop->addElement(web, QStringLiteral("AXStaticText"));
    const AXUIElement group = desktop->addElement(web, QStringLiteral("AXGroup"));
    const AXUIElement second = desktop->addElement(group, QStringLiteral("AXStaticText"));
    desktop->setText(first, QStringLiteral("Hello "));
    desktop->setText(second, QStringLiteral("world"));

    const auto end = read(web, QStringLiteral("AXEndTextMarker"));
    EXPECT_EQ(ask(web, QStringLiteral("AXIndexForTextMarker"), end).value, AXAttributeValue(11));
    const auto marker = ask(web, QStringLiteral("AXTextMarkerForIndex"), int64_t(6)).value;
    EXPECT_EQ(ask(web, QStringLiteral("AXIndexForTextMarker"), marker).value, AXAttributeValue(6));
    EXPECT_EQ(ask(web, QStringLiteral("AXTextMarkerForIndex"), int64_t(12)).error, AXError::illegalArgument);

    const auto occupied = ask(web, QStringLiteral("AXTextMarkerRangeForUIElement"), group).value;
    EXPECT_EQ(ask(web, QStringLiteral("AXStringForTextMarkerRange"), occupied).value,
              AXAttributeValue(QStringLiteral("world")));
    // A marker of another web area means nothing here.
    const AXUIElement other = desktop->addElement(*window, QStringLiteral("AXWebArea"));
    EXPECT_EQ(ask(other, QStringLiteral("AXIndexForTextMarker"), marker).error, AXError::illegalArgument);
}

TEST_F(SimulatedDesktopTest, HostChangesPostWhatARealHostPosts) {
    const AXUIElement area = textArea(QStringLiteral("text"), 10);
    AXObserverRef watching = desktop->createObserver(7, recordAccessibilityNotice).value;
    Received received;
    const QStringList names = {"AXValueChanged", "AXSelectedTextChanged", "AXFocusedUIElementChanged",
                               "AXWindowMoved",  "AXWindowResized",       "AXWindowMiniaturized"};
    for (const QString &name : names)
        ASSERT_EQ(watching->addNotification(*application, name, &received), AXError::success);

    const std::vector<std::pair<std::function<void()>, std::pair<AXUIElement, QString>>> changes = {
        {[&] { desktop->changeValue(area, QStringLiteral("new")); }, {area, "AXValueChanged"}},
        {[&] {
             desktop->selectText(area, {1, 2});
         },
         {area, "AXSelectedTextChanged"}},
        {[&] { desktop->focusElement(area); }, {area, "AXFocusedUIElementChanged"}},
        {[&] { desktop->moveWindow(*window, QPointF(10, 20)); }, {*window, "AXWindowMoved"}},
        {[&] { desktop->resizeWindow(*window, QSizeF(500, 400)); }, {*window, "AXWindowResized"}},
        {[&] { desktop->miniaturizeWindow(*window); }, {*window, "AXWindowMiniaturized"}},
    };
    for (const auto &[change, expected] : changes) {
        received.calls.clear();
        change();
        QCoreApplication::processEvents();
        ASSERT_EQ(received.calls.size(), 1u) << expected.second.toStdString();
        EXPECT_EQ(received.calls[0].element, expected.first);
        EXPECT_EQ(received.calls[0].notification, expected.second);
    }
    // The window's contents moved with it.
    EXPECT_EQ(read(area, QStringLiteral("AXPosition")), AXAttributeValue(AXValue(QPointF(110, 70))));
}

TEST_F(SimulatedDesktopTest, InjectedErrorsAndRequestCountsArePerElementAndName) {
    const AXUIElement area = textArea(QStringLiteral("text"), 10);
    desktop->injectError(area, QStringLiteral("AXValue"), AXError::cannotComplete);
    desktop->resetRequestCounts();

    EXPECT_EQ(desktop->copyAttributeValue(area, QStringLiteral("AXValue")).error, AXError::cannotComplete);
    EXPECT_EQ(desktop->copyAttributeValue(area, QStringLiteral("AXRole")).error, AXError::success);
    const auto both = desktop->copyMultipleAttributeValues(area, {QStringLiteral("AXRole"), QStringLiteral("AXValue")});
    EXPECT_EQ(both.value[1], AXAttributeValue(AXErrorEntry{AXError::cannotComplete}));
    EXPECT_EQ(desktop->copyAttributeValue(*window, QStringLiteral("AXValue")).error, AXError::attributeUnsupported);

    EXPECT_EQ(desktop->requestCount(), 4);
    EXPECT_EQ(desktop->requestCount(area, QStringLiteral("AXValue")), 2);
    EXPECT_EQ(desktop->requestCount(area, QStringLiteral("AXRole")), 2);

    desktop->injectError(area, QStringLiteral("AXValue"), AXError::success);
    EXPECT_EQ(desktop->copyAttributeValue(area, QStringLiteral("AXValue")).error, AXError::success);

    desktop->setActions(area, {QStringLiteral("AXPress")});
    EXPECT_EQ(desktop->performAction(area, QStringLiteral("AXPress")), AXError::success);
    EXPECT_EQ(desktop->performAction(area, QStringLiteral("AXCancel")), AXError::actionUnsupported);
    desktop->injectError(area, QStringLiteral("AXPress"), AXError::cannotComplete);
    EXPECT_EQ(desktop->performAction(area, QStringLiteral("AXPress")), AXError::cannotComplete);
}

// --- The stand-in ---------------------------------------------------------------------------

// The backend's answers about its system-wide element and an application that does not run.
std::string answersOf(AXBackend &backend) {
    QStringList answers;
    const auto add = [&answers](AXError error, const QString &value = {}) {
        answers.append(QString::number(int(error)) + QLatin1Char(' ') + value);
    };
    for (const AXUIElement &element : {backend.createSystemWide(), backend.createApplication(4242)}) {
        for (const char *attribute : {"AXRole", "AXFocusedApplication", "AXFocusedUIElement", "AXTitle"}) {
            const AXResult<AXAttributeValue> answer = backend.copyAttributeValue(element, attribute);
            add(answer.error, answer.value.description());
        }
        const auto multiple = backend.copyMultipleAttributeValues(element, {"AXRole", "AXTitle"});
        add(multiple.error, AXAttributeValue(multiple.value).description());
        add(backend.copyParameterizedAttributeValue(element, "AXStringForRange", AXValue(TextRange{0, 1})).error);
        add(backend.setAttributeValue(element, "AXValue", "text"));
        add(backend.performAction(element, "AXPress"));
        const AXResult<QStringList> names = backend.copyAttributeNames(element);
        add(names.error, names.value.join(QLatin1Char(',')));
        const AXResult<QStringList> parameterized = backend.copyParameterizedAttributeNames(element);
        add(parameterized.error, parameterized.value.join(QLatin1Char(',')));
        add(backend.getPid(element).error);
        add(backend.getWindow(element).error);
    }
    add(backend.createObserver(4242, recordAccessibilityNotice).error);
    add(backend.createObserver(4242, nullptr).error);
    answers.append(backend.isProcessTrusted() ? "trusted" : "not trusted");
    const AXTextMarker start(QByteArray("a"));
    const AXTextMarker end(QByteArray("b"));
    const AXTextMarkerRange range = backend.createTextMarkerRange(start, end);
    answers.append(backend.copyStartMarker(range) == start && backend.copyEndMarker(range) == end ? "range kept"
                                                                                                  : "range lost");
    answers.append(backend.copyStartMarker(AXTextMarkerRange(QByteArray("x"))) ? "foreign range read"
                                                                               : "foreign range refused");
    return answers.join(QLatin1Char('\n')).toStdString();
}

TEST(EmptyDesktop, TheStandInAnswersAsADesktopWithoutApplications) {
    EXPECT_EQ(answersOf(*AXBackend::makeStandIn()), answersOf(*SimulatedDesktop::create()));
}

// --- Fixtures -------------------------------------------------------------------------------

QString fixturePath(const QString &name) { return QStringLiteral(ORTHOVA_TEST_FIXTURES "/ax/") + name; }

TEST(SimulatedFixture, LoadsApplicationsWindowsAndNamedElements) {
    const auto desktop = SimulatedDesktop::create();
    loadSimulatedFixture(fixturePath(QStringLiteral("plain-window.json")), *desktop);
    const auto front = desktop->frontmostApplication();
    ASSERT_TRUE(front);
    EXPECT_EQ(front->bundleIdentifier(), QStringLiteral("org.example.PlainEditor"));
    const auto text = desktop->element(QStringLiteral("text"));
    ASSERT_TRUE(text);
    EXPECT_EQ(desktop->copyAttributeValue(*text, QStringLiteral("AXRole")).value,
              AXAttributeValue(QStringLiteral("AXTextArea")));
    EXPECT_EQ(desktop->getWindow(*text).value, 7u);
    EXPECT_EQ(desktop->requestCount(), 2);
}

TEST(SimulatedFixture, AScriptPlaysItsStepsInTimeThenEnds) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> installClock(TaskClock::slot(), clock);
    const auto desktop = SimulatedDesktop::create();
    loadSimulatedFixture(fixturePath(QStringLiteral("editor-session.json")), *desktop);
    const AXUIElement body = *desktop->element(QStringLiteral("body"));
    const AXUIElement subject = *desktop->element(QStringLiteral("subject"));
    const auto focused = [&] {
        const AXAttributeValue value =
            desktop->copyAttributeValue(desktop->createApplication(201), QStringLiteral("AXFocusedUIElement")).value;
        return value.get<AXUIElement>() ? std::optional(*value.get<AXUIElement>()) : std::nullopt;
    };
    bool ended = false;
    desktop->replayScript([&] { ended = true; });

    clock->advance(std::chrono::milliseconds(799));
    EXPECT_EQ(desktop->copyAttributeValue(body, QStringLiteral("AXValue")).value,
              AXAttributeValue(QStringLiteral("Dear team,")));
    clock->advance(std::chrono::milliseconds(1));
    EXPECT_EQ(desktop->copyAttributeValue(body, QStringLiteral("AXValue")).value,
              AXAttributeValue(QStringLiteral("Dear team, the report is redy.")));
    clock->advance(std::chrono::milliseconds(500));
    EXPECT_EQ(focused(), subject);
    clock->advance(std::chrono::milliseconds(600));
    EXPECT_EQ(desktop->frontmostApplication()->processIdentifier(), 202);
    EXPECT_FALSE(ended);
    clock->advance(std::chrono::milliseconds(800));
    EXPECT_TRUE(ended);
}

TEST(SimulatedFixture, AMalformedFixtureNamesTheFileAndThePlace) {
    const std::vector<std::pair<QByteArray, QString>> cases = {
        {"{", "Data corrupted: not valid JSON"},
        {R"({"applications": 3})", R"(Type mismatch at "applications": expected an array)"},
        {R"({"applications": [{"name": "A"}]})", R"(Key not found at "applications.0": missing key "pid")"},
        {R"({"applications": [{"pid": 1, "windows": [{"number": 2, "children": [{"role": 5}]}]}]})",
         R"(Type mismatch at "applications.0.windows.0.children.0.role": expected a string)"},
        {R"({"applications": [{"pid": 1, "windows": [{"number": -2}]}]})",
         R"(Data corrupted at "applications.0.windows.0.number": expected an integer from 0 to 4294967295)"},
        {R"({"applications": [{"pid": 1, "colour": "red"}]})",
         R"(Data corrupted at "applications.0.colour": unknown key)"},
        {R"({"applications": [{"pid": 1, "windows": [{"number": 2, "attributes": {"AXURL": {"url": 1}}}]}]})",
         R"(Type mismatch at "applications.0.windows.0.attributes.AXURL.url": expected a string)"},
        {R"({"frontmost": 9, "applications": []})", R"(Data corrupted at "frontmost": no application has pid 9)"},
        {R"({"applications": [], "script": [{"after": 5}]})",
         R"(Data corrupted at "script.0": a step does one of activate, focus and type)"},
        {R"({"applications": [], "script": [{"focus": "nowhere"}]})",
         R"(Data corrupted at "script.0.focus": no element has that id)"},
    };
    QTemporaryDir folder;
    for (const auto &[json, expected] : cases) {
        const QString path = folder.filePath(QStringLiteral("broken.json"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
        file.close();
        try {
            loadSimulatedFixture(path, *SimulatedDesktop::create());
            ADD_FAILURE() << "loaded " << json.toStdString();
        } catch (const SimulatedFixtureError &error) {
            EXPECT_EQ(error.description().toStdString(), (path + QStringLiteral(": ") + expected).toStdString());
        }
    }
}

}  // namespace
