#pragma once

// Virtual time, a silent tracker and an in-memory crash reporter, for the loading time-outs.

#include "Orthova_for_Desktop/SilentTracker.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>

class LoadingTimeFixture : public testing::Test {
protected:
    // Runs what the main actor has queued, then moves the clock.
    void advance(std::chrono::nanoseconds step) {
        drain();
        clock->advance(step);
        drain();
    }
    static void drain() {
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    // The time-out events the crash reporter received.
    qsizetype reportedEvents(const QString &event) const {
        qsizetype count = 0;
        for (const auto &capture : reporter->captures())
            count += capture.text == event;
        return count;
    }

    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    Platform::ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    std::shared_ptr<Orthova::InMemoryCrashReporter> reporter = std::make_shared<Orthova::InMemoryCrashReporter>();
    Platform::ScopedService<Orthova::CrashReporter> installReporter{Orthova::CrashReporter::slot(), reporter};
    Platform::ScopedService<Orthova::Tracker> installTracker{Orthova::Tracker::slot(),
                                                             std::make_shared<SilentTracker>()};
};
