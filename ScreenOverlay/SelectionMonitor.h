#pragma once

#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/TextRange.h"
#include "Platform/Services/ServiceSlot.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ScreenOverlay {

// Follows the selection in the focused element by polling it ten times a second, from start()
// and while anything is connected to changed(): with no one to tell, an idle program asks the
// host nothing. The application's SelectionMonitor seam is this class. Main thread.
class SelectionMonitor : public QObject, public Platform::SharedService<SelectionMonitor> {
    Q_OBJECT

public:
    struct FocusedElement {
        Platform::AXUIElement element;
        QString role;
    };
    // The focused element and its role; nothing without one.
    using FocusProvider = std::function<std::optional<FocusedElement>()>;

    static constexpr int pollsPerSecond = 10;

    // The real monitor, idle until start(): the program installs none.
    static std::shared_ptr<SelectionMonitor> makeStandIn();

    // Virtual so that tests can record the start-up's calls.
    virtual void setFocusProvider(FocusProvider provider) { m_focusProvider = std::move(provider); }

    // Starts polling on the frame timer, now or at the first connection to changed(); once.
    virtual void start();

    // The selection, normalised; length 0 is a caret, as of the last poll. Nothing without a
    // focused element or when its host does not answer.
    std::optional<Platform::TextRange> range() const { return m_range; }
    // The left button is up and the selection did not change since the poll before.
    bool isSettled() const { return m_isSettled; }

Q_SIGNALS:
    // Once for each poll that changed the range or whether it is settled.
    void changed();

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    void startPolling();
    void poll();

    FocusProvider m_focusProvider;
    bool m_started = false;
    // Owns the poll's frame callback while it runs.
    std::unique_ptr<QObject> m_poll;
    std::optional<Platform::TextRange> m_range;
    bool m_isSettled = false;
    // The element whose unanswered selection was last logged, to log once per focus.
    std::optional<Platform::AXUIElement> m_unansweredElement;
};

}  // namespace ScreenOverlay
