#include "Orthova_for_Desktop/PasteDetection/DesktopCopyPasteActionMonitor.h"

#include "Orthova_for_Desktop/PasteDetection/PasteOccurrence.h"
#include "Orthova_for_Desktop/PasteDetection/TextEditDelta.h"

namespace PasteDetection {

using namespace Orthova;

DesktopCopyPasteActionMonitor::DesktopCopyPasteActionMonitor(std::shared_ptr<ClipboardObserver> clipboard,
                                                             std::shared_ptr<FocusedTextObserver> focusedText)
    : m_clipboard(std::move(clipboard)), m_focusedText(std::move(focusedText)) {}

void DesktopCopyPasteActionMonitor::start() {
    if (std::exchange(m_started, true))
        return;
    connect(m_clipboard.get(), &ClipboardObserver::snapshotTaken, this,
            [this](const PasteboardSnapshot &snapshot) { receive(snapshot); });
    connect(m_focusedText.get(), &FocusedTextObserver::updated, this,
            [this](const FocusedTextUpdate &update) { receive(update); });
    m_clipboard->start();
    m_focusedText->start();
}

void DesktopCopyPasteActionMonitor::receive(const PasteboardSnapshot &snapshot) { m_pbSnapshot = snapshot; }

void DesktopCopyPasteActionMonitor::receive(const FocusedTextUpdate &update) {
    if (update.kind == FocusedTextUpdate::Kind::seed)
        m_referenceText = update.reading.text;
    else
        handleReading(update.reading);
}

void DesktopCopyPasteActionMonitor::handleReading(const TextReading &reading) {
    if (!m_referenceText) {
        m_referenceText = reading.text;
        return;
    }
    const TextEditDelta delta = TextEditDelta::between(*m_referenceText, reading.text);
    if (delta.insertedLength == 0 && delta.removedLength == 0)
        return;
    m_referenceText = reading.text;
    const int editSequence = ++m_editSequence;
    Q_EMIT textEdited(editSequence);

    if (!m_pbSnapshot || !isPasteEdit(m_pbSnapshot->text.size(), delta.insertedLength, m_pbSnapshot->isOwnWrite))
        return;
    const TextSpan found =
        locatePaste(m_pbSnapshot->text, reading.text, TextSpan{delta.insertedStart, delta.insertedLength});
    Q_EMIT detectedPaste({{found.start + reading.baseOffset, found.length},
                          reading.text.sliced(found.start, found.length),
                          reading.element,
                          m_pbSnapshot->source,
                          editSequence});
}

}  // namespace PasteDetection
