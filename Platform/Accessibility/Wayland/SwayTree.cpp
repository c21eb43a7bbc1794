#include "Platform/Accessibility/Wayland/SwayTree.h"

#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"

#include <limits>

namespace Platform {

namespace {
// sway nests outputs, workspaces and split containers a few levels deep; an answer nested far
// deeper is no tree of sway's.
constexpr int deepestSwayNode = 64;
constexpr std::int64_t largestCoordinate = 1 << 24;

QRectF rectOf(const JsonReader &node, const QString &key) {
    const JsonReader rect = node[key].object();
    return QRectF(double(rect[QStringLiteral("x")].integer(-largestCoordinate, largestCoordinate)),
                  double(rect[QStringLiteral("y")].integer(-largestCoordinate, largestCoordinate)),
                  double(rect[QStringLiteral("width")].integer(0, largestCoordinate)),
                  double(rect[QStringLiteral("height")].integer(0, largestCoordinate)));
}

bool flag(const JsonReader &node, const QString &key) {
    const std::optional<JsonReader> value = node.optional(key);
    return value && value->boolean();
}

void collect(const JsonReader &node, bool floating, int depth, std::vector<CompositorWindow> &windows) {
    if (depth > deepestSwayNode)
        node.fail(DecodingError::Kind::DataCorrupted, QStringLiteral("nested deeper than a sway tree"));
    node.object();
    // Views carry their client's pid; containers, workspaces and outputs carry none.
    if (const std::optional<JsonReader> pid = node.optional(QStringLiteral("pid"))) {
        const std::optional<JsonReader> name = node.optional(QStringLiteral("name"));
        const std::optional<JsonReader> shell = node.optional(QStringLiteral("shell"));
        const std::optional<JsonReader> border = node.optional(QStringLiteral("border"));
        const QRectF rect = rectOf(node, QStringLiteral("rect"));
        const QRectF client = rectOf(node, QStringLiteral("window_rect"));
        windows.push_back({
            .id = node[QStringLiteral("id")].integer(0),
            .pid = pid_t(pid->integer(0, std::numeric_limits<pid_t>::max())),
            .title = name ? name->string() : QString(),
            .geometry = QRectF(rect.topLeft() + client.topLeft(), client.size()),
            .focused = flag(node, QStringLiteral("focused")),
            .floating = floating || node[QStringLiteral("type")].string() == u"floating_con",
            .visible = flag(node, QStringLiteral("visible")),
            .xwayland = shell && shell->string() == u"xwayland",
            .clientSideDecorated = border ? std::optional(border->string() == u"csd") : std::nullopt,
        });
    }
    for (const QString &children : {QStringLiteral("nodes"), QStringLiteral("floating_nodes")}) {
        if (const std::optional<JsonReader> list = node.optional(children)) {
            for (const JsonReader &child : list->array())
                collect(child, floating || children == u"floating_nodes", depth + 1, windows);
        }
    }
}
}  // namespace

Result<std::vector<CompositorWindow>> decodeSwayTree(const QByteArray &answer) {
    const Result<nlohmann::json> document = parseJson(answer);
    if (!document)
        return Failure(QStringLiteral("not valid JSON: %1").arg(document.error().description()));
    try {
        std::vector<CompositorWindow> windows;
        collect(JsonReader(*document), false, 0, windows);
        return windows;
    } catch (const DecodingError &error) {
        return Failure(error.description());
    }
}

}  // namespace Platform
