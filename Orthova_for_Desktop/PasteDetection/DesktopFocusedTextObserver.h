#pragma once

#include "Orthova_for_Desktop/Seams/FocusedTextObserver.h"
#include "Platform/Tasks/Cancellation.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QString>

#include <chrono>
#include <optional>

namespace PasteDetection {

// Follows the focus provider: a seed for each newly focused supported field, then after each
// text-change signal a reading whose text differs from the last one published. The hosts that
// update their value in steps are read again every 50 ms (four times at most) until two reads
// agree. Each focus and each signal starts a new generation, so at most one read is in flight
// and older results are dropped. Main actor.
class DesktopFocusedTextObserver final : public Orthova::FocusedTextObserver {
public:
    static constexpr std::chrono::milliseconds settlingPause{50};
    static constexpr int settlingRereads = 4;

    ~DesktopFocusedTextObserver() override;

    void start() override;

    void handleFocus(const std::optional<Orthova::FocusedTextFocus> &focus);
    void scheduleRead();

    // The same identity; for a set identity also the same element, when both have one.
    static bool isSameField(const Orthova::FocusedTextFocus &a, const Orthova::FocusedTextFocus &b);

private:
    std::optional<Orthova::TextReading> readText(const Orthova::FocusedTextFocus &focus) const;
    bool isCurrent(const Orthova::FocusedTextFocus &focus) const;
    QCoro::Task<std::optional<Orthova::TextReading>> readSettled(Orthova::FocusedTextFocus focus,
                                                                 Platform::CancellationToken token);
    void cancelRead();

    bool m_started = false;
    QMetaObject::Connection m_focusSubscription;
    QMetaObject::Connection m_textChangeSubscription;
    std::optional<Orthova::FocusedTextFocus> m_currentFocus;
    int m_readGeneration = 0;
    Platform::CancellationSource m_task;
    std::optional<QString> m_lastEmittedText;
};

}  // namespace PasteDetection
