#include "Platform/Accessibility/AXUIElement.h"

#include <QtGlobal>

namespace Platform {

AXUIElement::AXUIElement(std::shared_ptr<const AXElementReference> reference) : m_reference(std::move(reference)) {
    Q_ASSERT(m_reference);
}

}  // namespace Platform
