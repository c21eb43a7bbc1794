#include "support/NativePasteStage.h"

#include "Platform/Accessibility/Wayland/CompositorWindowList.h"
#include "support/TextHostProcess.h"
#include "support/WaitFor.h"

#include <QProcess>

namespace TestSupport {

bool stageNativePaste(TextHostProcess &host, Platform::CompositorWindowList &windows) {
    if (!host.start({QStringLiteral("--wayland")}))
        return false;
    host.send({{"command", "set-text"}, {"text", "Ready."}});
    host.send({{"command", "focus"}});
    host.send({{"command", "select"}, {"start", 6}, {"end", 6}});
    const bool inFront = waitFor([&] {
        windows.refresh();
        const std::optional<Platform::CompositorWindow> focused = windows.focusedWindow();
        return focused && focused->pid == host.pid();
    });
    return inFront && copyAsAnother(userWords);
}

QString clipboardAsAnotherReadsIt() {
    QProcess paste;
    paste.start(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline")});
    const bool finished = waitFor([&] { return paste.state() == QProcess::NotRunning; });
    return finished ? QString::fromUtf8(paste.readAllStandardOutput()) : QString();
}

bool copyAsAnother(const QString &text) {
    QProcess copy;
    copy.start(QStringLiteral("wl-copy"), {text});
    return copy.waitForFinished(10000) && copy.exitCode() == 0;
}

}  // namespace TestSupport
