#pragma once

#include <QString>

#include <cstddef>

namespace Orthova {

// Where the inline smart-reply teaser is drawn: hidden, or visible at a point. Two visible
// states are equal when both coordinates are.
class TeaserViewState {
public:
    static TeaserViewState hidden() { return {}; }
    static TeaserViewState visible(double x, double y) { return TeaserViewState(true, x, y); }

    bool isVisible() const { return m_visible; }
    double x() const { return m_x; }
    double y() const { return m_y; }

    // "hidden", or "visible(x: 12.5, y: 100.0)": each coordinate in the fewest digits that read
    // back to it, whole numbers with ".0".
    QString description() const;

    friend bool operator==(const TeaserViewState &lhs, const TeaserViewState &rhs) {
        return lhs.m_visible == rhs.m_visible && (!lhs.m_visible || (lhs.m_x == rhs.m_x && lhs.m_y == rhs.m_y));
    }

private:
    TeaserViewState() = default;
    TeaserViewState(bool visible, double x, double y) : m_visible(visible), m_x(x), m_y(y) {}

    bool m_visible = false;
    double m_x = 0;
    double m_y = 0;
};

// Hidden hashes 0; visible hashes 1 and the bit patterns of x and y, negative zero as zero, so
// that equal states hash alike.
size_t qHash(const TeaserViewState &state, size_t seed = 0);

}  // namespace Orthova
