// The installer image's file name, which the download names.
#include "Orthova_for_Desktop/Installation/DiskImageParser.h"
#include "fuzz/FuzzSupport.h"

using namespace Orthova;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString path = QStringLiteral("/home/ada/Downloads/") + Fuzz::text(data, size);
    try {
        const QString identifier = DiskImageParser::extractIdentifierFromDMGPath(
            path, std::chrono::system_clock::time_point{std::chrono::seconds(1'800'000'000)});
        Fuzz::check(identifier.size() >= 16, "an accepted identifier has at least 16 code units");
        Fuzz::check(!identifier.contains(QLatin1Char('.')) && !identifier.contains(QLatin1Char('(')) &&
                        !identifier.contains(QLatin1Char(' ')),
                    "an identifier holds no separator", identifier.toUtf8());
    } catch (const DiskImageParserError &) {}
    return 0;
}
