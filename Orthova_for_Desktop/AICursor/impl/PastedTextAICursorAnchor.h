#pragma once

#include "Orthova_for_Desktop/AICursor/impl/AICursorAnchor.h"
#include "Orthova_for_Desktop/AICursor/impl/ContainerFrame.h"
#include "Orthova_for_Desktop/AICursor/impl/PositionMemory.h"
#include "Orthova_for_Desktop/Seams/DetectedPaste.h"
#include "Platform/Logging/Logger.h"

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

    // Read again only when the paste, the focus, the place of the paste's last character or a
    // trigger changed.
    std::optional<CSM::CSMRect> computePosition() override;
    // The position read from the host now; with logs false it writes nothing to the log.
    std::optional<CSM::CSMRect> readPosition(bool logs = true);
    // The active paste offer's pending paste.
    std::optional<Platform::TextRange> positionIdentity() const override;

    // The raw rectangle grown by the pad upward, when the container admits it; logged to log
    // when given.
    static std::optional<QRectF> caretFrame(const ContainerFrame &container, const QString &label, const QRectF &rect,
                                            double verticalPad, const Platform::Logger *log = nullptr);

protected:
    // The focus, the host window's moves, dragging, scrolling and new sentences.
    void positionTriggers() override;

private:
    std::optional<DetectedPaste> activePaste() const;
    PositionMemory::Snapshot snapshot(const DetectedPaste &paste) const;
    // Each logs its decisions to log when given.
    std::optional<QRectF> nativeCaret(const DetectedPaste &paste, const QString &bundleID, double verticalPad,
                                      const Platform::Logger *log);
    std::optional<QRectF> electronCaret(const DetectedPaste &paste, const QString &bundleID, double verticalPad,
                                        const Platform::Logger *log);

    AICursorCore &m_cursor;
    std::optional<int> m_lastEmojiProbeEditSequence;
    PositionMemory m_memory;
};

}  // namespace Orthova
