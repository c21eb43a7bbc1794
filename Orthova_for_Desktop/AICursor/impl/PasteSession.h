#pragma once

#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/DetectedPaste.h"
#include "Platform/Accessibility/TextRange.h"

#include <QObject>

#include <functional>
#include <optional>

namespace Orthova {

// The one paste an offer is about: taken from the paste monitor, dropped when it goes stale,
// mapped onto the parsed text and highlighted while the offer is expanded. Main actor.
class PasteSession : public QObject {
    Q_OBJECT

public:
    // The pending paste and the focus when it was taken.
    struct Context {
        DetectedPaste paste;
        AXMonitor::Focus focusSnapshot;
    };

    // Stores the closures only.
    PasteSession(std::function<bool(const DetectedPaste &)> accepts, std::function<void()> onChange);

    // Follows the paste monitor and the selection; once.
    void start();

    const std::optional<Context> &context() const { return m_context; }
    bool isConfirmedActionable() const { return m_isConfirmedActionable; }
    // The number of the paste pending when the owner was last activated; the owner writes it.
    std::optional<int> activeEditSequence;

    // Whether the pending paste still belongs to the application (and document) in focus.
    bool isContextCurrent() const;
    // Drops a stale paste, then confirms the paste once the tools can act on it.
    void refresh();
    // The pending paste's range in the parsed text; nothing when the mapping is not ready.
    std::optional<Platform::TextRange> parsedPasteRange() const;
    void showHighlight();
    void hideHighlight();
    void clear(const QString &reason);
    // Clears, and ignores pastes until the pasteboard changes.
    void dismissAfterAction(const QString &reason);
    // The owner was deactivated: clears unless a newer paste arrived since.
    void end();

private:
    void detectedPaste(const DetectedPaste &paste);
    void track(const DetectedPaste &paste);
    // Where the pasted text lies now in the element's text.
    Platform::TextRange locatedPasteRange() const;
    void logCanOperate(bool canOperate) const;

    std::function<bool(const DetectedPaste &)> m_accepts;
    std::function<void()> m_onChange;
    bool m_isConfirmedActionable = false;
    std::optional<Context> m_context;
    std::function<void()> m_removeTextHighlight;
    std::optional<qint64> m_ignoredClipboardChangeCount;
    std::optional<bool> m_lastLoggedActionable;
    bool m_started = false;
};

}  // namespace Orthova
