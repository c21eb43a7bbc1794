#pragma once

#include "Orthova_for_Desktop/Assets/ImageResource.h"

#include <QString>

#include <memory>

namespace TNToolBox {
class CoreAITool;
}

namespace Orthova {

// One AI writing tool: what the user sees of it, its task prompt and the tool that runs it
// (shared, not copied). Two tools are the same tool when their identifiers are equal.
struct ToolDefinition {
    QString id;
    QString localizedTitle = {};
    ImageResource icon = {};
    // Whether the result card marks the changes between input and result.
    bool isDiffable = false;
    std::shared_ptr<TNToolBox::CoreAITool> aiTool = {};
    QString prompt = {};

    friend bool operator==(const ToolDefinition &a, const ToolDefinition &b) { return a.id == b.id; }
};

}  // namespace Orthova
