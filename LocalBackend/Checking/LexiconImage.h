#pragma once

#include "LocalBackend/Checking/SuggestionLexicon.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace LocalBackend {

// The English suggestion lexicon as a file the build writes, which the server maps instead of
// building the lexicon at its first English check: the pages a lookup reads are read from the
// file when needed and the others are not resident, where a lexicon built in memory keeps its
// 10 MB resident.
namespace LexiconImage {

// A number fixed by the contents of the files a lexicon is built from; nothing when one cannot be
// read.
std::optional<std::uint64_t> sourceHash(const std::string &dictionaryFile, const std::string &frequenciesFile);

// Writes lexicon's image beside path and renames it into place, so that a server that mapped the
// old one keeps it; whether it was written.
bool write(const SuggestionLexicon &lexicon, std::uint64_t sourceHash, const std::string &path);

// The lexicon mapped from the image at path; nothing when there is none, or it was made from
// other files than those of sourceHash, or of another format, or its contents are not those it
// was written with.
std::unique_ptr<SuggestionLexicon> mapped(const std::string &path, std::uint64_t sourceHash);

}  // namespace LexiconImage

}  // namespace LocalBackend
