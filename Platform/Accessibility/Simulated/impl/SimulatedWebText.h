#pragma once

#include "Platform/Accessibility/TextRange.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>

namespace Platform {

struct SimulatedNode;

// The text of a web area as its markers count it: the static texts below it in pre-order,
// one after another, and where each descendant's text lies in it.
struct SimulatedWebText {
    QString text;
    QHash<uint64_t, TextRange> spans;
};

SimulatedWebText flattenWebArea(const SimulatedNode &webArea,
                                const std::function<const SimulatedNode *(uint64_t)> &lookup);

}  // namespace Platform
