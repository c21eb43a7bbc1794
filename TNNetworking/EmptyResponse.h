#pragma once

#include <nlohmann/json_fwd.hpp>

namespace TNNetworking {

// The answer of a call whose body carries nothing of interest: any JSON document decodes to
// it, but a body that is no JSON document does not.
struct EmptyResponse {};

inline void from_json(const nlohmann::json &, EmptyResponse &) {}

}  // namespace TNNetworking
