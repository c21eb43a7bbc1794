// The application identity mapping file, read as the workspace reads it.
#include "Platform/Json/DecodingError.h"
#include "Platform/Workspace/ApplicationAliases.h"
#include "fuzz/FuzzSupport.h"

using namespace Platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    ApplicationAliases aliases;
    try {
        aliases = ApplicationAliases::fromJson(Fuzz::bytes(data, size));
    } catch (const DecodingError &error) {
        Fuzz::check(!error.description().isEmpty(), "a refused file says why");
        return 0;
    }
    // Every identifier it names is found again through each of its desktop-file ids.
    for (const QString &identifier : aliases.identifiers()) {
        for (const QString &desktopFileId : aliases.desktopFileIds(identifier)) {
            Fuzz::check(aliases.identity(desktopFileId, std::nullopt, std::nullopt) == identifier,
                        "a desktop-file id maps to its identifier", (identifier + u' ' + desktopFileId).toUtf8());
        }
    }
    Fuzz::check(!aliases.identity(std::nullopt, std::nullopt, std::nullopt), "no facts give no identity");
    return 0;
}
