#pragma once

#include "Platform/Json/JsonReader.h"

#include <nlohmann/json_fwd.hpp>

namespace OVCore {

// The engine's wire records declare to_json and decode(reader, record), which reads at the
// reader's place so that a failure names its whole coding path. This reads one at the root
// of a document, for nlohmann's get<Record>().
// clang-format off
template <typename Record>
    requires requires(const Platform::JsonReader &reader, Record &record) { decode(reader, record); }
void from_json(const nlohmann::json &json, Record &record) {
    decode(Platform::JsonReader(json), record);
}
// clang-format on

}  // namespace OVCore
