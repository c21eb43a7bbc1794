#pragma once

namespace Orthova {

// The owner of the editor's web view controller, which holds it weakly (std::weak_ptr).
class EditorDelegate {
public:
    virtual ~EditorDelegate() = default;

    // Main thread: the editor page reported that it is ready.
    virtual void editorDidFinishLoading() = 0;
};

}  // namespace Orthova
