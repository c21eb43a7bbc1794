#include "ParaphraserCore/ParaphraserCoreMode.h"

#include <array>

namespace ParaphraserCore {

QStringView ParaphraserCoreMode::rawValueOf(Case value) {
    static constexpr std::array<QStringView, caseCount> names{
        u"standard", u"fluency", u"formal",   u"simple",  u"creative",
        u"expand",   u"shorten", u"academic", u"natural", u"undefined",
    };
    return names[value];
}

}  // namespace ParaphraserCore
