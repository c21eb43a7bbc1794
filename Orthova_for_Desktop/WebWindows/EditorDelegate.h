#pragma once

namespace Orthova {

// The owner of the editor's web view controller, which holds it weakly (std::weak_ptr).
class EditorDelegate {
public:
    virtual ~EditorDelegate() = default;

    // Main thread: the editor page reported that it is ready.
    virtual void editorDidFinishLoading() = 0;
    // Main thread: the page's way to sign in with the desktop app was taken. The program opens
    // its own sign-in page, whose one-time state makes the login link that comes back count.
    virtual void editorAsksToSignIn() = 0;
};

}  // namespace Orthova
