#include "OVCore/TextOffset.h"

#include "OVCore/impl/Coding.h"

namespace OVCore {

using namespace detail;

void to_json(nlohmann::json &json, const TextOffset &offset) {
    json = {{"start", offset.start}, {"end", offset.end}, {"length", offset.length}};
}

void decode(const Platform::JsonReader &reader, TextOffset &offset) {
    reader.object();
    offset.start = member<std::int64_t>(reader, QStringLiteral("start"));
    offset.end = member<std::int64_t>(reader, QStringLiteral("end"));
    offset.length = member<std::int64_t>(reader, QStringLiteral("length"));
}

}  // namespace OVCore
