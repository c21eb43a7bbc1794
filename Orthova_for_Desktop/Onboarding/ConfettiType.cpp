#include "Orthova_for_Desktop/Onboarding/ConfettiType.h"

namespace Orthova {

const QList<ConfettiType> &ConfettiType::all() {
    static const QList<ConfettiType> types = [] {
        QList<ConfettiType> made;
        for (const ConfettiPosition position : {ConfettiPosition::foreground, ConfettiPosition::background})
            for (const QString &symbol :
                 {QStringLiteral("\U0001F525"), QStringLiteral("\U0001F355"), QStringLiteral("\u270D\uFE0F")})
                made.append({symbol, position});
        return made;
    }();
    return types;
}

}  // namespace Orthova
