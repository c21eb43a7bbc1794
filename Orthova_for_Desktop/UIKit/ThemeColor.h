#pragma once

#include <QColor>
#include <QString>

namespace Orthova {

// A named colour of the asset catalogue at an opacity ("at 0.9"), resolved when drawn.
struct ThemeColor {
    QString name;
    qreal opacity = 1.0;

    // The colour for the current appearance, with the opacity applied to its alpha.
    QColor resolved() const;
    bool operator==(const ThemeColor &) const = default;
};

}  // namespace Orthova
