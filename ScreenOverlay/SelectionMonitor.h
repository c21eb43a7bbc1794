#pragma once

#include "Platform/Accessibility/AXObserver.h"
#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/TextRange.h"
#include "Platform/GlobalEvents/GlobalEventMonitor.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ScreenOverlay {

// Follows the selection in the focused element. It reads the selection when the focused host
// tells of a selection or text change, when the focus changes and when the left button goes
// down, then ten times a second until the selection settles; idle, it asks the host nothing.
// A host that takes no selection notices is polled ten times a second while it has the focus.
// With nothing connected to changed() it reads no selection. The application's
// SelectionMonitor seam is this class. Main thread.
class SelectionMonitor : public QObject, public Platform::SharedService<SelectionMonitor> {
    Q_OBJECT

public:
    struct FocusedElement {
        Platform::AXUIElement element;
        QString role;
    };
    // Subscribes receive for as long as context lives: the focused element now, then each
    // change of the focus (nothing without a focused element).
    using FocusProvider = std::function<QMetaObject::Connection(
        QObject *context, std::function<void(const std::optional<FocusedElement> &)> receive)>;

    static constexpr int pollsPerSecond = 10;

    SelectionMonitor() = default;
    ~SelectionMonitor() override;

    // The real monitor, idle until start(): the program installs none.
    static std::shared_ptr<SelectionMonitor> makeStandIn();

    // Virtual so that tests can record the start-up's calls.
    virtual void setFocusProvider(FocusProvider provider) { m_focusProvider = std::move(provider); }

    // Follows the focus provider set by then; once.
    virtual void start();

    // The selection, normalised; length 0 is a caret, as of the last reading. Nothing without a
    // focused element or when its host does not answer.
    std::optional<Platform::TextRange> range() const { return m_range; }
    // The left button is up and the selection did not change since the reading before.
    bool isSettled() const { return m_isSettled; }

Q_SIGNALS:
    // Once for each reading that changed the range or whether it is settled.
    void changed();

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    static void hostNotice(const Platform::AXObserverRef &observer, const Platform::AXUIElement &element,
                           const QString &notification, void *context);

    void focusChanged(const std::optional<FocusedElement> &focus);
    // Registers for the focused host's selection and text notices; false when it takes none.
    bool observe(const Platform::AXUIElement &element);
    // Reads the selection on the frame timer until it settles.
    void wake();
    void poll();

    FocusProvider m_focusProvider;
    bool m_started = false;
    // The focus subscription's context.
    QObject m_following;
    std::optional<FocusedElement> m_focus;
    Platform::AXObserverRef m_observer;
    // The focused host takes no notices: polls run for as long as it has the focus.
    bool m_pollsWhileFocused = false;
    std::weak_ptr<Platform::GlobalEventMonitor> m_input;
    std::optional<Platform::GlobalEventMonitor::Handle> m_buttonMonitor;
    // Owns the poll's frame callback while it runs.
    std::unique_ptr<QObject> m_poll;
    std::optional<Platform::TextRange> m_range;
    bool m_isSettled = false;
    // The element whose unanswered selection was last logged, to log once per focus.
    std::optional<Platform::AXUIElement> m_unansweredElement;
};

}  // namespace ScreenOverlay
