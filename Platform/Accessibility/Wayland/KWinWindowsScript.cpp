#include "Platform/Accessibility/Wayland/KWinWindowsScript.h"

#include "Platform/Json/Json.h"

namespace Platform {

namespace {
// KWin runs it in its own JavaScript engine: plain ES5, no modules.
constexpr char scriptBody[] = R"js(
var path = "@PATH@";
var face = "@INTERFACE@";
var kwin6 = typeof workspace.windowList === "function";
function windows() { return kwin6 ? workspace.windowList() : workspace.clientList(); }
function activeWindow() { return kwin6 ? workspace.activeWindow : workspace.activeClient; }
var added = kwin6 ? workspace.windowAdded : workspace.clientAdded;
var removed = kwin6 ? workspace.windowRemoved : workspace.clientRemoved;
var activated = kwin6 ? workspace.windowActivated : workspace.clientActivated;

function rectangle(r) { return { x: r.x, y: r.y, width: r.width, height: r.height }; }
function followed(w) { return w && (w.normalWindow || w.dialog) && !w.deleted; }
function report(w) {
    if (!followed(w))
        return;
    callDBus(service, path, face, "Window", JSON.stringify({
        id: String(w.internalId),
        pid: typeof w.pid === "number" && w.pid > 0 ? w.pid : 0,
        caption: String(w.caption || ""),
        frame: rectangle(w.frameGeometry),
        buffer: rectangle(w.bufferGeometry),
        clientSideDecorated: !!w.clientSideDecorated,
        minimized: !!w.minimized,
        xwayland: typeof w.windowId === "number" && w.windowId > 0
    }));
}
function follow(w) {
    if (!followed(w))
        return;
    var again = function () { report(w); };
    ["frameGeometryChanged", "bufferGeometryChanged", "captionChanged", "minimizedChanged",
     "clientSideDecoratedChanged", "moveResizedChanged"].forEach(function (name) {
        if (w[name] && typeof w[name].connect === "function")
            w[name].connect(again);
    });
    report(w);
}
function tellActive(w) { callDBus(service, path, face, "Activated", followed(w) ? String(w.internalId) : ""); }

added.connect(follow);
removed.connect(function (w) { callDBus(service, path, face, "Closed", String(w.internalId)); });
activated.connect(tellActive);
windows().forEach(follow);
tellActive(activeWindow());
)js";
}  // namespace

QByteArray kwinWindowsScript(const QString &receiverBusName) {
    // A JSON string is a JavaScript string: the name cannot end the literal.
    QByteArray text =
        "var service = " + QByteArray::fromStdString(nlohmann::json(receiverBusName.toStdString()).dump()) + ";" +
        scriptBody;
    return text.replace("@PATH@", kwinWindowsPath).replace("@INTERFACE@", kwinWindowsInterface);
}

}  // namespace Platform
