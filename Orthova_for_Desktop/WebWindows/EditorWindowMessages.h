#pragma once

#include "Orthova_for_Desktop/Seams/EditorScriptRequest.h"
#include "Orthova_for_Desktop/WebWindows/WebLoadingState.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace Orthova {

// What the program asks of the editor window that runs in its child process.
struct EditorWindowCommand {
    enum class Kind {
        // Shows the window and brings it to the front.
        show,
        // Hides it; the page stays.
        hide,
        // A request for the page: text to check, undo, redo, search.
        pageRequest,
        // Loads one of the editor's settings pages.
        openSettings,
        reload,
        // Signs out of the page's session and loads it again.
        resetSession,
        close,
        // The program's menu shortcuts, which the window hands back when pressed.
        shortcuts
    };
    Kind kind = Kind::show;
    // pageRequest.
    std::optional<EditorScriptDefaultRequest> request{};
    // openSettings: a plain word, which becomes part of an address.
    std::optional<QString> section{};
    // shortcuts: key sequences in their portable text ("Ctrl+F"), at most maximumShortcuts.
    QStringList keySequences{};

    static constexpr int maximumShortcuts = 16;
};

// What the child's editor window tells the program.
struct EditorWindowEvent {
    enum class Kind {
        // The page said READY.
        ready,
        loading,
        // The user closed the window; the child ends.
        closed,
        // The user pressed one of the program's menu shortcuts there.
        shortcut,
        // The page's way to sign in with the desktop app was taken.
        signIn
    };
    Kind kind = Kind::ready;
    // loading.
    WebLoadingState loadingState = WebLoadingState::loading;
    // shortcut: its portable text.
    QString keySequence{};
};

nlohmann::json encodeEditorWindowCommand(const EditorWindowCommand &command);
// Nothing for anything that is not exactly such a command: an unknown type, a field of the
// wrong type, a settings section that is not a plain word.
std::optional<EditorWindowCommand> decodeEditorWindowCommand(const nlohmann::json &message);

nlohmann::json encodeEditorWindowEvent(const EditorWindowEvent &event);
std::optional<EditorWindowEvent> decodeEditorWindowEvent(const nlohmann::json &message);

}  // namespace Orthova
