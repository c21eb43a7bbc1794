#pragma once

#include "Orthova_for_Desktop/AICursor/impl/AICursorAnchor.h"
#include "Orthova_for_Desktop/AICursor/impl/ContainerFrame.h"
#include "Orthova_for_Desktop/Services/DetectedPaste.h"

#include <QRectF>

#include <optional>

namespace Orthova {

// Places the pill after the text just pasted: the pasted lines' bounds in native text views,
// the last pasted character located among the parsed text parts in the chat and note
// applications. Main actor.
class PastedTextAICursorAnchor : public AICursorAnchor {
    Q_OBJECT

public:
    explicit PastedTextAICursorAnchor(AICursorCore &aiCursorWillChange);

    std::optional<CSM::CSMRect> computePosition() override;
    // The active paste offer's pending paste.
    std::optional<Platform::TextRange> positionIdentity() const override;

    // The raw rectangle grown by the pad upward, when the container admits it.
    static std::optional<QRectF> caretFrame(const ContainerFrame &container, const QString &label, const QRectF &rect,
                                            double verticalPad);

protected:
    // The focus, the host window's moves, dragging, scrolling and new sentences.
    void positionTriggers(EventThrottle &throttle) override;

private:
    std::optional<DetectedPaste> activePaste() const;
    std::optional<QRectF> nativeCaret(const DetectedPaste &paste, const QString &bundleID, double verticalPad);
    std::optional<QRectF> electronCaret(const DetectedPaste &paste, const QString &bundleID, double verticalPad);

    AICursorCore &m_cursor;
    std::optional<int> m_lastEmojiProbeEditSequence;
};

}  // namespace Orthova
