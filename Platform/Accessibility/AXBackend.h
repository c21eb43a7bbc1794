#pragma once

#include "Platform/Accessibility/AXAttributeValue.h"
#include "Platform/Accessibility/AXError.h"
#include "Platform/Accessibility/AXObserver.h"
#include "Platform/Accessibility/AXTextMarker.h"
#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/TextRange.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {

// An answer code and, on success, the value that came with it.
template <typename T>
struct AXResult {
    AXError error = AXError::success;
    T value{};
};

// Notices on the default notification centre (`NotificationCenter`) about a running program
// that joined the accessibility interface late (a toolkit bridge that came up after its
// window) or left it (it quit or crashed); the user info's "pid" names it.
QString axApplicationJoinedNotice();
QString axApplicationLeftNotice();

// The accessibility interface of the desktop: every call is a blocking request to the
// application that owns the element and answers an AXError (the backend's own time-out gives
// cannotComplete). One backend serves the whole process; callers never name its type.
class AXBackend : public SharedService<AXBackend> {
public:
    virtual ~AXBackend() = default;

    // A desktop on which no application runs, until the composition root installs a backend.
    static std::shared_ptr<AXBackend> makeStandIn();

    // The element that stands for the whole desktop; its "AXFocusedApplication" is the
    // application in front.
    virtual AXUIElement createSystemWide() = 0;
    // The application element of a process; requests fail when no such process runs.
    virtual AXUIElement createApplication(pid_t pid) = 0;

    // The attribute's value; attributeUnsupported or noValue when the element has none.
    virtual AXResult<AXAttributeValue> copyAttributeValue(const AXUIElement &element, const QString &attribute) = 0;
    // One entry per name, in order; a name that fails gives an AXErrorEntry in its place.
    virtual AXResult<std::vector<AXAttributeValue>> copyMultipleAttributeValues(const AXUIElement &element,
                                                                                const QStringList &attributes) = 0;
    virtual AXResult<AXAttributeValue> copyParameterizedAttributeValue(const AXUIElement &element,
                                                                       const QString &attribute,
                                                                       const AXAttributeValue &parameter) = 0;
    virtual AXError setAttributeValue(const AXUIElement &element, const QString &attribute,
                                      const AXAttributeValue &value) = 0;
    virtual AXError performAction(const AXUIElement &element, const QString &action) = 0;
    // Scrolls the element's containers until the text range shows; notImplemented where the
    // backend cannot scroll. No scroll-end notice follows.
    virtual AXError scrollToMakeVisible(const AXUIElement &, TextRange) { return AXError::notImplemented; }
    virtual AXResult<QStringList> copyAttributeNames(const AXUIElement &element) = 0;
    virtual AXResult<QStringList> copyParameterizedAttributeNames(const AXUIElement &element) = 0;
    // The process that owns the element.
    virtual AXResult<pid_t> getPid(const AXUIElement &element) = 0;
    // The number of the window that holds the element; noValue outside any window.
    virtual AXResult<uint32_t> getWindow(const AXUIElement &element) = 0;

    // Whether this process may use the accessibility interface; when not, every element
    // request answers apiDisabled.
    virtual bool isProcessTrusted() = 0;
    // Asks the desktop to let this process use accessibility, as the user just asked us to;
    // the answer shows in later isProcessTrusted() calls. Nothing where it cannot be asked.
    virtual void requestTrust() {}

    // Marker ranges are packed and unpacked locally, without a request.
    virtual AXTextMarkerRange createTextMarkerRange(const AXTextMarker &start, const AXTextMarker &end) = 0;
    // Nothing when the range did not come from this backend.
    virtual std::optional<AXTextMarker> copyStartMarker(const AXTextMarkerRange &range) = 0;
    virtual std::optional<AXTextMarker> copyEndMarker(const AXTextMarkerRange &range) = 0;

    // An observer for the notifications of one process, delivering to `callback`.
    virtual AXResult<AXObserverRef> createObserver(pid_t pid, AXObserverCallback callback) = 0;

    // Asks the process nothing until releaseRequests(pid) or for `longest` at most, each of its
    // requests answering cannotComplete at once: it is about to ask this program for something
    // this thread hands over (the clipboard's contents of a paste), and a blocking request would
    // wait for it while it waits for us. Where requests never block, nothing to do.
    virtual void holdRequests(pid_t, std::chrono::milliseconds /*longest*/) {}
    virtual void releaseRequests(pid_t) {}
};

}  // namespace Platform
