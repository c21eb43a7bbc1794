#include "Orthova_for_Desktop/MailSmartReply/TeaserViewState.h"

#include <QHashFunctions>

#include <bit>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace Orthova {

namespace {
QString teaserCoordinateText(double value) {
    char buffer[32];
    const auto written = std::to_chars(std::begin(buffer), std::end(buffer), value);
    const std::string_view digits(buffer, std::size_t(written.ptr - buffer));
    QString text = QString::fromLatin1(digits.data(), qsizetype(digits.size()));
    if (digits.find_first_of(".eEni") == std::string_view::npos)
        text += QStringLiteral(".0");
    return text;
}

std::uint64_t teaserCoordinateBits(double value) { return std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value); }
}  // namespace

QString TeaserViewState::description() const {
    if (!m_visible)
        return QStringLiteral("hidden");
    return QStringLiteral("visible(x: %1, y: %2)").arg(teaserCoordinateText(m_x), teaserCoordinateText(m_y));
}

size_t qHash(const TeaserViewState &state, size_t seed) {
    if (!state.isVisible())
        return qHashMulti(seed, 0);
    return qHashMulti(seed, 1, teaserCoordinateBits(state.x()), teaserCoordinateBits(state.y()));
}

}  // namespace Orthova
