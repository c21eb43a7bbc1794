#pragma once

#include "Orthova_for_Desktop/TextAccess/CheckedFieldWrite.h"
#include "Orthova_for_Desktop/TextAccess/TextReplacer.h"
#include "Orthova_for_Desktop/TextAccess/TextWriter.h"

#include <QRegularExpression>

#include <chrono>
#include <memory>

namespace Orthova {

// The writer for applications without a web runtime. A text field is written as
// CheckedFieldWrite does, once the element is focused (it waits a moment for the element to
// say it has the focus); static texts and web areas are selected through text markers,
// optionally compared with the expected text and written over. Main actor.
class AXTextReplacer final : public TextReplacer {
public:
    // A Wayland compositor may give a native window its keyboard back only a while after a
    // click on the card (over two seconds on a busy machine), and GTK drops a selection made in
    // a window without the keyboard. The wait ends as soon as the field has it.
    static constexpr std::chrono::milliseconds focusWait{4000};
    static constexpr std::chrono::milliseconds focusPoll{20};

    // Writes the replacement through writer once the range is selected; keys move the caret
    // where a host ignores selection writes.
    AXTextReplacer(std::shared_ptr<TextWriter> writer, std::shared_ptr<KeyInputManager> keys);

    QCoro::Task<ReplacementResult> replace(QString text, Platform::TextRange range, QString replacement,
                                           Platform::AXUIElement element, QString app, bool validateSelection,
                                           std::optional<CorrectionProposal> proposal) override;
    QCoro::Task<ReplacementResult> replace(CorrectionProposal proposal, QString replacement,
                                           Platform::AXUIElement element, QString app, bool validateSelection) override;

    // The text without the value of the list marker beside the element's first static text,
    // and without the whitespace and punctuation that then lead it; unchanged when the element
    // has no such marker.
    static QString textWithoutListMarker(const QString &text, const Platform::AXUIElement &element);

private:
    // Focuses the element; returns once it says it has the focus, says nothing, or focusWait
    // has passed.
    static QCoro::Task<void> focus(Platform::AXUIElement element);
    ReplacementResult writeThroughMarkers(const QString &text, Platform::TextRange range, const QString &replacement,
                                          const Platform::AXUIElement &element, const QString &app,
                                          bool validateSelection) const;

    const std::shared_ptr<TextWriter> m_writer;
    const CheckedFieldWrite m_fieldWrite;
    // One or more line-break characters.
    const QRegularExpression m_linebreaksRegex{QStringLiteral("[\n\r]+")};
};

}  // namespace Orthova
