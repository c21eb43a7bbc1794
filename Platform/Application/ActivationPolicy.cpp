#include "Platform/Application/ActivationPolicy.h"

namespace Platform {

std::shared_ptr<ActivationPolicy> ActivationPolicy::makeStandIn() {
    return std::make_shared<RecordingActivationPolicy>();
}

ActivationPolicy::Policy RecordingActivationPolicy::activationPolicy() const {
    std::lock_guard lock(m_mutex);
    return m_policy;
}

void RecordingActivationPolicy::setActivationPolicy(Policy policy) {
    std::lock_guard lock(m_mutex);
    m_policy = policy;
    m_calls.append(policy == Policy::accessory ? QStringLiteral("setActivationPolicy(accessory)")
                                               : QStringLiteral("setActivationPolicy(regular)"));
}

void RecordingActivationPolicy::activate(bool ignoringOtherApps) {
    std::lock_guard lock(m_mutex);
    m_calls.append(QStringLiteral("activate(ignoringOtherApps: %1)").arg(ignoringOtherApps ? "true" : "false"));
}

QStringList RecordingActivationPolicy::calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

}  // namespace Platform
