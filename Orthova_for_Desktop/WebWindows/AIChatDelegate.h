#pragma once

namespace Orthova {

// The owner of the AI chat's web view controller, which holds it weakly (std::weak_ptr) and
// offers the file-open panel only while it is set. Nothing is asked of it.
class AIChatDelegate {
public:
    virtual ~AIChatDelegate() = default;
};

}  // namespace Orthova
