#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QStringList>

#include <mutex>

namespace Platform {

// Whether the application shows as a regular one (in the task switcher) or as an accessory
// that lives in the menu bar only, and bringing it to the front. Main thread.
class ActivationPolicy : public SharedService<ActivationPolicy> {
public:
    enum class Policy {
        regular,
        accessory
    };

    virtual ~ActivationPolicy() = default;

    // Records the calls and changes nothing on screen, until the desktop's is installed.
    static std::shared_ptr<ActivationPolicy> makeStandIn();

    virtual Policy activationPolicy() const = 0;
    virtual void setActivationPolicy(Policy policy) = 0;
    // Brings the application to the front, ahead of other applications when asked.
    virtual void activate(bool ignoringOtherApps) = 0;
};

// Keeps the policy in memory and notes each call ("setActivationPolicy(accessory)",
// "activate(ignoringOtherApps: true)").
class RecordingActivationPolicy final : public ActivationPolicy {
public:
    explicit RecordingActivationPolicy(Policy initial = Policy::accessory) : m_policy(initial) {}

    Policy activationPolicy() const override;
    void setActivationPolicy(Policy policy) override;
    void activate(bool ignoringOtherApps) override;

    QStringList calls() const;

private:
    mutable std::mutex m_mutex;
    Policy m_policy;
    QStringList m_calls;
};

}  // namespace Platform
