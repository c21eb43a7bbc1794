#include "Orthova_for_Desktop/AppDelegate/EditorWindowServices.h"

#include "Orthova_for_Desktop/Texts/StringTable.h"
#include "Platform/Alerts/AlertRunner.h"
#include "Platform/Workspace/X11/X11Workspace.h"

using namespace Platform;

namespace Orthova {

void installEditorWindowDesktopServices() {
    TextSource::slot().exchange(std::make_shared<StringTable>(StringTable::main()));
    // Only for opening links, as the program does: no connection, no application list.
    Workspace::slot().exchange(std::make_shared<X11Workspace>(nullptr, [](pid_t) { return false; }));
    AlertRunner::slot().exchange(AlertRunner::makeMessageBoxRunner());
}

void removeEditorWindowDesktopServices() {
    AlertRunner::slot().exchange(nullptr);
    Workspace::slot().exchange(nullptr);
    TextSource::slot().exchange(nullptr);
}

}  // namespace Orthova
