#pragma once

#include <QString>

namespace Orthova {

// One AI writing tool, named by its identifier. Two tools are the same tool when their
// identifiers are equal.
struct ToolDefinition {
    QString id;

    friend bool operator==(const ToolDefinition &a, const ToolDefinition &b) { return a.id == b.id; }
};

}  // namespace Orthova
