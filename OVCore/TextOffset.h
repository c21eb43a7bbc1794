#pragma once

#include "OVCore/impl/WireCoding.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace OVCore {

// One sentence range as the engine's getSentenceRanges reports it.
struct TextOffset {
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::int64_t length = 0;

    friend bool operator==(const TextOffset &, const TextOffset &) = default;
};

// {"start", "end", "length"}, all required.
void to_json(nlohmann::json &json, const TextOffset &offset);
void decode(const Platform::JsonReader &reader, TextOffset &offset);

}  // namespace OVCore
