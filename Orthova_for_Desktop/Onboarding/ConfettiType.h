#pragma once

#include <QList>
#include <QString>

namespace Orthova {

enum class ConfettiPosition {
    foreground,
    background
};

// One kind of confetti particle: an emoji with its position tag.
struct ConfettiType {
    QString symbol;
    ConfettiPosition position;

    // For each position, foreground first: fire, a slice of pizza, a writing hand. Six types.
    static const QList<ConfettiType> &all();
};

}  // namespace Orthova
