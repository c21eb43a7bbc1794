#pragma once

#include "Orthova_for_Desktop/TextAccess/TextReplacer.h"

namespace Orthova {

// The writer for applications on a web runtime: selects in the nearest text area (in Notion
// the first static text), with arrow keys around emoji and at the end of a block, and chooses
// between typing and pasting by the content. It never reads the selection back, so
// validateSelection is not used. Main actor.
class ElectronTextReplacer final : public TextReplacer {
public:
    QCoro::Task<ReplacementResult> replace(QString text, Platform::TextRange range, QString replacement,
                                           Platform::AXUIElement element, QString app, bool validateSelection,
                                           std::optional<CorrectionProposal> proposal) override;
    QCoro::Task<ReplacementResult> replace(CorrectionProposal proposal, QString replacement,
                                           Platform::AXUIElement element, QString app, bool validateSelection) override;

    // Selects the range, where text is expected, in selectionElement.
    QCoro::Task<void> selectText(QString app, Platform::AXUIElement selectionElement, Platform::TextRange range,
                                 QString text, bool isAtEndOfBlock);

private:
    QCoro::Task<ReplacementResult> write(QString text, Platform::TextRange range, QString replacement,
                                         Platform::AXUIElement element, QString app,
                                         std::optional<CorrectionProposal> proposal);
    static ReplacementResult writeReplacement(const Platform::AXUIElement &element, QString replacement,
                                              const QString &text, const QString &app,
                                              const std::optional<CorrectionProposal> &proposal);
};

}  // namespace Orthova
