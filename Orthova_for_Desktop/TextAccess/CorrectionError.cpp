#include "Orthova_for_Desktop/TextAccess/CorrectionError.h"

namespace Orthova {

CorrectionError::CorrectionError(Case value, QString reason)
    : m_case(value), m_reason(std::move(reason)), m_what(description().toStdString()) {}

QString CorrectionError::description() const {
    switch (m_case) {
    case Case::textReplacementFailed:
        return QStringLiteral("Text replacement failed: ") + m_reason;
    case Case::invalidFocus:
        return QStringLiteral("No valid focus element or active app");
    case Case::alreadyInProgress:
        return QStringLiteral("Applying is already in progress");
    }
    return {};
}

}  // namespace Orthova
