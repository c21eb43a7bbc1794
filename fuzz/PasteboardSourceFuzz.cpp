// What other programs put on the clipboard beside the text: a browser's source address and a
// web engine's own data.
#include "Orthova_for_Desktop/PasteDetection/PasteboardSource.h"
#include "fuzz/FuzzSupport.h"

using namespace PasteDetection;
using Orthova::PasteboardSnapshot;

namespace {
// The host must be a non-empty stretch of what it was read from.
void checkHost(const std::optional<QString> &host, const QString &input) {
    if (host)
        Fuzz::check(!host->isEmpty() && input.contains(*host), "a host found is a non-empty part of the input",
                    host->toUtf8());
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    Fuzz::setUpProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes = Fuzz::bytes(data, size);
    const QString text = Fuzz::text(data, size);

    checkHost(httpHost(text), text);
    const QList<Platform::PasteboardItem> sourceURL{{{{QStringLiteral("chromium/x-source-url"), bytes}}}};
    checkHost(sourceURLHost(sourceURL), text);
    const QList<Platform::PasteboardItem> customData{
        {{{QStringLiteral("org.webkitgtk.WebKit.custom-pasteboard-data"), bytes}}}};
    checkHost(sourceURLHost(customData), text);

    // Whatever the bytes, a source comes out, and a page's host only from the bytes.
    const PasteboardSnapshot::Source source = pasteboardSource(customData, std::nullopt, std::nullopt);
    if (const auto *browser = std::get_if<PasteboardSnapshot::Source::Browser>(&source.kind))
        checkHost(browser->host, text);
    else
        Fuzz::check(std::holds_alternative<PasteboardSnapshot::Source::App>(source.kind),
                    "without a frontmost application the source is a page or no application");
    return 0;
}
