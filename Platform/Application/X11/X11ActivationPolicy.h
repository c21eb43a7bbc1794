#pragma once

#include "Platform/Application/ActivationPolicy.h"

#include <QObject>

#include <mutex>

class QWindow;

namespace Platform {

// The activation policy on an X11 desktop. An accessory program lists none of its normal
// windows and dialogs in taskbars and pagers (_NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER,
// written before each is shown and asked of the window manager for shown ones at every
// change); a regular one lists them. Tool windows (floating panels, overlays) keep themselves
// off the taskbar and are never touched. Main thread; needs Qt on xcb.
class X11ActivationPolicy : public QObject, public ActivationPolicy {
public:
    X11ActivationPolicy();
    ~X11ActivationPolicy() override;

    Policy activationPolicy() const override;
    void setActivationPolicy(Policy policy) override;
    // Raises our frontmost visible window and asks the window manager to activate it;
    // nothing without a visible window.
    void activate(bool ignoringOtherApps) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    mutable std::mutex m_mutex;
    Policy m_policy = Policy::regular;
};

// Whether the policy decides the window's taskbar entry: a top-level normal window or dialog.
bool followsActivationPolicy(const QWindow &window);

}  // namespace Platform
