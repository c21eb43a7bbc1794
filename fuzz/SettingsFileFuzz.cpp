// A settings suite's file as the user's disk holds it, whatever it became.
#include "Platform/UserDefaults/SettingsCoding.h"
#include "Platform/UserDefaults/SettingsFile.h"
#include "fuzz/FuzzSupport.h"

#include <QFile>

using namespace Platform;

namespace {

bool sameValues(const QVariantMap &left, const QVariantMap &right) {
    return sameSettingsValue(QVariant(left), QVariant(right));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    Fuzz::setUpProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray text = Fuzz::bytes(data, size);
    const std::optional<QVariantMap> decoded = decodeSettingsFile(text);

    // What was read is written back the same: the file the suite writes decodes to the values.
    if (decoded) {
        const QByteArray encoded = encodeSettingsFile(*decoded);
        const std::optional<QVariantMap> again = decodeSettingsFile(encoded);
        Fuzz::check(again && sameValues(*again, *decoded), "a decoded file re-encodes to the same values", encoded);
        Fuzz::check(encodeSettingsFile(*again) == encoded, "encoding is stable", encoded);
    }

    // Reading the file from disk agrees with decoding, and a rejected file is left as it was.
    static const QString path = Fuzz::scratchFolder() + QStringLiteral("/suite.json");
    {
        QFile file(path);
        Fuzz::check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size(),
                    "the scratch file is written");
    }
    const SettingsFileSnapshot snapshot = readSettingsFile(path);
    if (decoded) {
        Fuzz::check(snapshot.status == SettingsFileSnapshot::Status::Loaded && sameValues(snapshot.values, *decoded),
                    "a file that decodes loads the same values");
    } else {
        Fuzz::check(snapshot.status == SettingsFileSnapshot::Status::Corrupt && snapshot.values.isEmpty(),
                    "a file that does not decode reads as corrupt and empty");
        QFile file(path);
        Fuzz::check(file.open(QIODevice::ReadOnly) && file.readAll() == text, "a rejected file is left as it was");
    }
    return 0;
}
