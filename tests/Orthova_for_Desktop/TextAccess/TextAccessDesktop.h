#pragma once

// For the writers' tests: a simulated desktop whose keys reach the focused element, the real
// key input manager without typing pauses, virtual time and the log lines.

#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Orthova_for_Desktop/TextAccess/DesktopKeyInputManager.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/KeyEvents/Simulated/SimulatedKeyEventPoster.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/LogCapture.h"
#include "support/QStringPrinting.h"
#include "support/RunTask.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

class TextAccessDesktop : public testing::Test {
protected:
    TextAccessDesktop() {
        keys->setBlockingPause([this](std::chrono::microseconds pause) { pauses.push_back(pause); });
    }

    // A running application in front with one window.
    Platform::AXUIElement launch(const QString &bundleID, pid_t pid = 700) {
        Platform::SimulatedDesktop::ApplicationFacts facts;
        facts.pid = pid;
        facts.bundleIdentifier = bundleID;
        const Platform::AXUIElement application = desktop->launchApplication(facts);
        const Platform::AXUIElement window = desktop->addWindow(application, uint32_t(pid), QRectF(0, 0, 800, 600));
        desktop->activate(pid);
        return window;
    }
    // An element with text under parent, focused when asked.
    Platform::AXUIElement addText(const Platform::AXUIElement &parent, const QString &role, const QString &text,
                                  bool focused = true) {
        const Platform::AXUIElement element = desktop->addElement(parent, role);
        desktop->setText(element, text);
        if (focused)
            desktop->focusElement(element);
        return element;
    }
    QString textOf(const Platform::AXUIElement &element) const {
        const auto answer = desktop->copyAttributeValue(element, QStringLiteral("AXValue"));
        const QString *text = answer.value.get<QString>();
        return text ? *text : QString();
    }

    static std::optional<Platform::TextRange> selection(const Platform::AXUIElement &element) {
        return AccessibilityExtensions::selectedTextRange(element);
    }

    // What a test leaves waiting on the clock (a pasteboard restore) runs out, so that no task
    // outlives the test.
    void TearDown() override { advance(std::chrono::minutes(1)); }

    // Runs what is queued on the main actor, and what that queues in turn.
    static void drain() {
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    void advance(std::chrono::milliseconds step) {
        drain();
        clock->advance(step);
        drain();
    }
    // Runs the task to its end, moving virtual time on while it waits; the time it took.
    template <typename T>
    std::chrono::milliseconds drive(QCoro::Task<T> task, T *result = nullptr) {
        std::optional<TestSupport::TaskOutcome<T>> outcome;
        auto runner = [&]() -> QCoro::Task<void> { outcome = co_await TestSupport::settle(std::move(task)); };
        QCoro::Task<void> running = runner();
        std::chrono::milliseconds elapsed{0};
        for (drain(); !outcome && elapsed < std::chrono::minutes(10); elapsed += std::chrono::milliseconds(1))
            advance(std::chrono::milliseconds(1));
        EXPECT_TRUE(outcome.has_value()) << "the task never finished";
        if (outcome && outcome->error)
            std::rethrow_exception(outcome->error);
        if constexpr (!std::is_void_v<T>) {
            if (outcome && result)
                *result = std::move(*outcome->value);
        }
        return elapsed;
    }
    std::chrono::milliseconds drive(QCoro::Task<void> task) { return drive<void>(std::move(task), nullptr); }

    // The key-downs posted, as "<key code>" or the typed text, "+shift" / "+cmd" when flagged.
    QStringList keyDowns() const {
        QStringList downs;
        for (const Platform::KeyEvent &event : poster->posted()) {
            if (event.type != Platform::KeyEventType::keyDown)
                continue;
            QString entry = event.unicodeString.isEmpty() ? QString::number(event.keyCode) : event.unicodeString;
            if (event.flags & Platform::KeyEventFlag::shift)
                entry += QStringLiteral("+shift");
            if (event.flags & Platform::KeyEventFlag::command)
                entry += QStringLiteral("+cmd");
            downs.append(entry);
        }
        return downs;
    }

    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    Platform::ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    std::shared_ptr<Platform::SimulatedDesktop> desktop = Platform::SimulatedDesktop::create();
    Platform::ScopedService<Platform::AXBackend> installDesktop{Platform::AXBackend::slot(), desktop};
    std::shared_ptr<Platform::SimulatedKeyEventPoster> poster =
        std::make_shared<Platform::SimulatedKeyEventPoster>(desktop);
    Platform::ScopedService<Platform::KeyEventPoster> installPoster{Platform::KeyEventPoster::slot(), poster};
    std::shared_ptr<Orthova::DesktopKeyInputManager> keys = std::make_shared<Orthova::DesktopKeyInputManager>();
    Platform::ScopedService<Orthova::KeyInputManager> installKeys{Orthova::KeyInputManager::slot(), keys};
    std::vector<std::chrono::microseconds> pauses;
    LogCapture log;
};
