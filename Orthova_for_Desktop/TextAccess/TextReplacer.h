#pragma once

#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"
#include "Orthova_for_Desktop/TextAccess/ReplacerError.h"
#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/TextRange.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace Orthova {

// Writes a replacement into another application: selects the range through accessibility,
// then types or pastes over it. Ranges count UTF-16 units of the element's text. Main actor.
class TextReplacer {
public:
    virtual ~TextReplacer() = default;

    // Replaces the range of the element, where text is expected; validateSelection compares
    // the selected text with it first. app is the focused application's bundle identifier.
    virtual QCoro::Task<ReplacementResult> replace(QString text, Platform::TextRange range, QString replacement,
                                                   Platform::AXUIElement element, QString app, bool validateSelection,
                                                   std::optional<CorrectionProposal> proposal) = 0;
    // Replaces the proposal's text, at the range selectionRange gives.
    virtual QCoro::Task<ReplacementResult> replace(CorrectionProposal proposal, QString replacement,
                                                   Platform::AXUIElement element, QString app,
                                                   bool validateSelection) = 0;

    // Where the proposal lies in the element: relative to its text part when the part says so,
    // moved into a web area's marker indexes for a static text inside one; nothing without a
    // text part.
    static std::optional<Platform::TextRange> selectionRange(const CorrectionProposal &proposal,
                                                             const Platform::AXUIElement &element);
};

}  // namespace Orthova
