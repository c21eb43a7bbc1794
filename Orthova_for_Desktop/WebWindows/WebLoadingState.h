#pragma once

namespace Orthova {

// The loading state of a web window's page, which EditorState and AIChatState publish.
enum class WebLoadingState {
    loading,
    done,
    error
};

}  // namespace Orthova
