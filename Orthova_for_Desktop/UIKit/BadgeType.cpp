#include "Orthova_for_Desktop/UIKit/BadgeType.h"

namespace Orthova {

QString BadgeType::text() const {
    switch (m_kind) {
    case custom:
        return m_customText;
    case beta:
        return QStringLiteral("BETA");
    case internalBeta:
        return QStringLiteral("Internal BETA");
    case basic:
        return QStringLiteral("Basic");
    case premium:
        return QStringLiteral("Premium");
    }
    Q_UNREACHABLE();
}

}  // namespace Orthova
