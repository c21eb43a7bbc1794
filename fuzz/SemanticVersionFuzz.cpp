// Version texts from update feeds and server answers, and signed integers in texts.
#include "Orthova_for_Desktop/Utilities/SemanticVersion.h"
#include "Platform/Json/DecodingError.h"
#include "fuzz/FuzzSupport.h"

using namespace Orthova;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString text = Fuzz::text(data, size);
    try {
        const SemanticVersion version(text);
        // Its description is a version text that reads back as the same version.
        Fuzz::check(SemanticVersion(version.description()) == version, "a description reads back the same",
                    version.description().toUtf8());
    } catch (const Platform::DecodingError &) {}

    if (const std::optional<qint64> number = parseSignedInteger(text)) {
        Fuzz::check(parseSignedInteger(QString::number(*number)) == number, "a parsed integer prints back the same");
    }
    return 0;
}
