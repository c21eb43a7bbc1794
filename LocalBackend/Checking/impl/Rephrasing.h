#pragma once

#include "LocalBackend/Checking/TextCheck.h"

#include <optional>
#include <string>
#include <vector>

namespace LocalBackend {

// What a rewrite starts from: the text, the variant or language it is written in ("auto" when
// that is not known) and the user's own words, which stay as they are.
struct RewriteRequest {
    icu::UnicodeString text;
    std::string language = "auto";
    std::vector<std::string> dictionary;
};

// A rewrite, with how much of the text it kept.
struct Rewrite {
    icu::UnicodeString text;
    int similarity = 100;  // percent of UTF-16 units left as they were
};

// The text rewritten sentence by sentence, each in its own language and only where an
// installed dictionary serves that language; a sentence of another language than the text's
// is never rewritten by the text's dictionary.
struct Rewrites {
    // The checker's first replacement at each match that has one (earlier matches win where
    // they overlap); nothing when no sentence has one.
    std::optional<Rewrite> corrected;
    // The corrected text (or the text) with the contractions of its English sentences written
    // out ("It's" gives "It is", "can't" "cannot"); nothing when none holds one.
    std::optional<icu::UnicodeString> formal;
};
Rewrites rewriteInOwnLanguages(const RewriteRequest &request);

}  // namespace LocalBackend
