// The precompiled library headers need a source to belong to; what it compiles is the one copy of
// the JSON library's document, parser and serializer that every target calls (JsonInstances.h).
#include "JsonInstances.h"

template class nlohmann::basic_json<>;
template class std::vector<OrthovaJsonInstances::Json>;
template class std::map<std::string, OrthovaJsonInstances::Json, std::less<>>;
template class nlohmann::detail::serializer<OrthovaJsonInstances::Json>;
template class nlohmann::detail::lexer<OrthovaJsonInstances::Json, OrthovaJsonInstances::PointerInput>;
template class nlohmann::detail::lexer<OrthovaJsonInstances::Json, OrthovaJsonInstances::StringInput>;
template class nlohmann::detail::parser<OrthovaJsonInstances::Json, OrthovaJsonInstances::PointerInput>;
template class nlohmann::detail::parser<OrthovaJsonInstances::Json, OrthovaJsonInstances::StringInput>;

static_assert(std::is_same_v<nlohmann::json::object_t, std::map<std::string, nlohmann::json, std::less<>>>,
              "JsonInstances.h names the document's object type");
static_assert(std::is_same_v<nlohmann::json::array_t, std::vector<nlohmann::json>>,
              "JsonInstances.h names the document's array type");
