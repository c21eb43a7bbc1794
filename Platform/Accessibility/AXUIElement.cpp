#include "Platform/Accessibility/AXUIElement.h"

#include <QtGlobal>

AXUIElement::AXUIElement(std::shared_ptr<const AXElementReference> reference) : m_reference(std::move(reference)) {
    Q_ASSERT(m_reference);
}
