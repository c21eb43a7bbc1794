#pragma once

#include <string>
#include <string_view>

namespace LocalBackend {

// How unlikely it is that someone meaning `intended` typed `typed`, as a cost: about the
// number of tenfold drops in likelihood, 0 for the same word (ASCII case ignored; other bytes
// compare as they are). Slips of the finger cost least (a swap of neighbours, a letter doubled
// or not doubled, a neighbouring key on a US keyboard, a letter left out), spelling by ear a
// little more (one vowel for another, more so the first, letters that sound alike), anything
// else most, and more so at the first letter, which people seldom get wrong (but may swap or
// leave out).
double errorCost(std::string_view typed, std::string_view intended);

// A key that spellings which sound alike share ("fysics" and "physics"): lower case, sounds
// of c, k, q, s, z, ph, gh, ck and the like folded, doubled letters single, vowels after the
// first letter dropped. Empty for text that is not ASCII letters and apostrophes.
std::string soundKey(std::string_view word);

}  // namespace LocalBackend
