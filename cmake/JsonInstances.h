// The JSON library's document, parser and serializer, compiled once (cmake/LibraryHeaders.cpp)
// instead of in every unity batch that parses or dumps: the precompiled headers include this, so
// each batch calls those out-of-line copies. About a quarter of the inline code that batches
// generated again was this library's.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace OrthovaJsonInstances {
using Json = nlohmann::json;
// What json::parse reads from: a pointer range (text, QByteArray::constData(), string_view) or a
// std::string.
using PointerInput = nlohmann::detail::iterator_input_adapter<const char *>;
using StringInput = nlohmann::detail::iterator_input_adapter<std::string::const_iterator>;
}  // namespace OrthovaJsonInstances

extern template class nlohmann::basic_json<>;
extern template class std::vector<OrthovaJsonInstances::Json>;
extern template class std::map<std::string, OrthovaJsonInstances::Json, std::less<>>;
extern template class nlohmann::detail::serializer<OrthovaJsonInstances::Json>;
extern template class nlohmann::detail::lexer<OrthovaJsonInstances::Json, OrthovaJsonInstances::PointerInput>;
extern template class nlohmann::detail::lexer<OrthovaJsonInstances::Json, OrthovaJsonInstances::StringInput>;
extern template class nlohmann::detail::parser<OrthovaJsonInstances::Json, OrthovaJsonInstances::PointerInput>;
extern template class nlohmann::detail::parser<OrthovaJsonInstances::Json, OrthovaJsonInstances::StringInput>;
