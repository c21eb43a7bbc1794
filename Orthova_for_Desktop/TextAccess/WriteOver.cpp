#include "Orthova_for_Desktop/TextAccess/WriteOver.h"

#include "Orthova_for_Desktop/Services/KeyInputManager.h"
#include "Orthova_for_Desktop/TextAccess/Characters.h"
#include "Orthova_for_Desktop/TextAccess/KeyPress.h"
#include "Platform/KeyEvents/KeyEventPoster.h"

namespace Orthova {

void writeOverSelection(const QString &replacement) {
    if (replacement.isEmpty())
        pressKey(Platform::KeyCode::deleteBackward);
    else if (characterCount(replacement) < pasteFromCharacters)
        KeyInputManager::shared()->insertWithKeyEvent(replacement);
    else
        pasteOverSelection(replacement);
}

void pasteOverSelection(const QString &text) {
    KeyInputManager::shared()->insertWithPasteboard(text, QStringLiteral("text/plain"));
}

}  // namespace Orthova
