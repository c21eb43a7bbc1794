#include "OVCore/LanguageInfo.h"

#include "OVCore/impl/Coding.h"

namespace OVCore {

using namespace detail;

QString LanguageInfo::description() const {
    return QStringLiteral("LanguageInfo(code: \"%1\", name: \"%2\")").arg(code, name);
}

void to_json(nlohmann::json &json, const LanguageInfo &language) {
    json = {{"code", encoded(language.code)}, {"name", encoded(language.name)}};
}

void decode(const Platform::JsonReader &reader, LanguageInfo &language) {
    reader.object();
    language.code = member<QString>(reader, QStringLiteral("code"));
    language.name = member<QString>(reader, QStringLiteral("name"));
}

}  // namespace OVCore
