#include "AccessibilityExtensions/AXFail.h"

namespace AccessibilityExtensions {

AXFail::AXFail(Case errorCase, QString text)
    : m_case(errorCase), m_text(std::move(text)), m_what(description().toStdString()) {}

QString AXFail::description() const {
    const QString name = m_case == Case::axError ? QStringLiteral("axError") : QStringLiteral("cannotCast");
    return name + QStringLiteral("(\"") + m_text + QStringLiteral("\")");
}

}  // namespace AccessibilityExtensions
