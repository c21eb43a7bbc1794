#include "Orthova_for_Desktop/AICursor/impl/PillSizeKey.h"

namespace Orthova {

void PillSizeKey::report(QSizeF size) {
    if ((size.width() == 0 && size.height() == 0) || size == m_value)
        return;
    m_value = size;
    Q_EMIT changed(size);
}

}  // namespace Orthova

#include "moc_PillSizeKey.cpp"
