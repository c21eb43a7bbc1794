#include "Orthova_for_Desktop/TextAccess/ReplacerError.h"

namespace Orthova {

QString description(ReplacerError error) {
    switch (error) {
    case ReplacerError::parentNotFound:
        return QStringLiteral("The parent element was not found");
    case ReplacerError::roleNotFound:
        return QStringLiteral("The element's role was not found");
    case ReplacerError::selectedTextNotFound:
        return QStringLiteral("The selected text was not found");
    case ReplacerError::proposalTextPartNotFound:
        return QStringLiteral("The TextPart for the CorrectionProposal could not be found");
    case ReplacerError::selectedTextValidationFailed:
        return QStringLiteral("The selected text did not match the expected text");
    case ReplacerError::focusMoved:
        return QStringLiteral("Another window came to the front before the text was written");
    case ReplacerError::writeFailed:
        return QStringLiteral("The application took the text neither through accessibility nor by a paste");
    case ReplacerError::keysAsked:
        return QStringLiteral("The keys for a paste were being asked for");
    case ReplacerError::textChanged:
        return QStringLiteral("The text changed since the proposal was made");
    case ReplacerError::rangeNotPlaced:
        return QStringLiteral("The selection could not be placed over the range");
    case ReplacerError::writeUndone:
        return QStringLiteral("The text read back after the write differed and the write was undone");
    case ReplacerError::writeNotUndone:
        return QStringLiteral("The text read back after the write differed and could not be put back");
    }
    return {};
}

ReplacerFailure::ReplacerFailure(ReplacerError error) : m_error(error), m_what(description(error).toStdString()) {}

}  // namespace Orthova
