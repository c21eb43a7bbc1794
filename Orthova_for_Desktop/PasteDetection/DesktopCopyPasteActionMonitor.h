#pragma once

#include "Orthova_for_Desktop/Seams/ClipboardObserver.h"
#include "Orthova_for_Desktop/Seams/CopyPasteActionMonitor.h"
#include "Orthova_for_Desktop/Seams/FocusedTextObserver.h"

#include <QString>

#include <memory>
#include <optional>

namespace PasteDetection {

// Compares each reading of the focused field with the one before: every change is numbered and
// sent on textEdited, and a change that inserted about as much as the clipboard's text (within a
// tenth of its length) is a paste, found in the field and sent on detectedPaste. This program's
// own clipboard writes are never pastes. Main actor.
class DesktopCopyPasteActionMonitor final : public Orthova::CopyPasteActionMonitor {
public:
    DesktopCopyPasteActionMonitor(std::shared_ptr<Orthova::ClipboardObserver> clipboard,
                                  std::shared_ptr<Orthova::FocusedTextObserver> focusedText);

    // Follows both observers, then starts the clipboard's and the focused text's; once.
    void start() override;

    void receive(const Orthova::PasteboardSnapshot &snapshot);
    void receive(const Orthova::FocusedTextUpdate &update);

private:
    void handleReading(const Orthova::TextReading &reading);

    std::shared_ptr<Orthova::ClipboardObserver> m_clipboard;
    std::shared_ptr<Orthova::FocusedTextObserver> m_focusedText;
    bool m_started = false;
    int m_editSequence = 0;
    std::optional<Orthova::PasteboardSnapshot> m_pbSnapshot;
    std::optional<QString> m_referenceText;
};

}  // namespace PasteDetection
