#pragma once

#include "Orthova_for_Desktop/Seams/EditorScriptRequest.h"

class QWidget;

namespace Orthova {

// Hosts the web editor page. Main actor.
class EditorViewController {
public:
    virtual ~EditorViewController() = default;

    // The page's web view; null until it has been built.
    virtual QWidget *webView() const = 0;
    // Hands the request to the page as JSON; logs and drops it without a web view.
    virtual void sendMessage(const EditorScriptDefaultRequest &message) = 0;
    // Loads the editor page again, so that it signs in with the stored credentials.
    virtual void reloadEditor() = 0;
};

}  // namespace Orthova
