// sway's IPC: its framed messages and the window tree of its GET_TREE answers.
#include "Platform/Accessibility/Wayland/SwayIpcFraming.h"
#include "Platform/Accessibility/Wayland/SwayTree.h"
#include "fuzz/FuzzSupport.h"

using namespace Platform;

namespace {
std::vector<SwayIpcMessage> framed(const QByteArray &bytes, qsizetype split) {
    SwayIpcFraming framing;
    std::vector<SwayIpcMessage> messages;
    if (framing.append(bytes.left(split)))
        framing.append(bytes.mid(split));
    while (std::optional<SwayIpcMessage> message = framing.take())
        messages.push_back(std::move(*message));
    return messages;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes = Fuzz::bytes(data, size);

    const Result<std::vector<CompositorWindow>> windows = decodeSwayTree(bytes);
    const Result<std::vector<CompositorWindow>> again = decodeSwayTree(bytes);
    Fuzz::check(windows.hasValue() == again.hasValue(), "a tree decodes the same each time");
    if (windows) {
        Fuzz::check(*windows == *again, "a tree decodes to the same windows each time");
        for (const CompositorWindow &window : *windows) {
            Fuzz::check(window.geometry.width() >= 0 && window.geometry.height() >= 0, "no window has a negative size");
            Fuzz::check(window.pid >= 0, "no window has a negative pid");
        }
        for (const CompositorWindow &window : *windows) {
            const std::optional<CompositorWindow> matched = matchCompositorWindow(*windows, window.pid, window.title);
            Fuzz::check(!matched || std::find(windows->begin(), windows->end(), *matched) != windows->end(),
                        "a match is one of the windows");
            Fuzz::check(window.pid == 0 || (matched && matched->pid == window.pid),
                        "a process's own window is found by its pid");
        }
    } else {
        Fuzz::check(!windows.error().description().isEmpty(), "a refusal says why");
    }

    // Messages come out the same however the bytes arrive.
    const std::vector<SwayIpcMessage> whole = framed(bytes, bytes.size());
    const std::vector<SwayIpcMessage> halves = framed(bytes, bytes.size() / 2);
    Fuzz::check(whole.size() == halves.size(), "framing does not depend on how the bytes arrive");
    for (std::size_t at = 0; at < whole.size(); ++at)
        Fuzz::check(whole[at].type == halves[at].type && whole[at].payload == halves[at].payload,
                    "framing does not depend on how the bytes arrive");
    return 0;
}
