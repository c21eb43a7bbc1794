// A Chromium extension's manifest and Firefox's add-on list, written by the browsers.
#include "Orthova_for_Desktop/InstallationShared/ExtensionDetectors.h"
#include "Platform/Json/DecodingError.h"
#include "fuzz/FuzzSupport.h"

using namespace Orthova;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes = Fuzz::bytes(data, size);
    try {
        (void)chromiumManifestMatches(bytes, QStringLiteral("Orthova"));
    } catch (const Platform::DecodingError &) {}
    try {
        (void)firefoxAddonState(bytes, QString::fromLatin1(firefoxAddonIdentifier));
    } catch (const Platform::DecodingError &) {}
    return 0;
}
