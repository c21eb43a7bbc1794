#include "LocalBackend/Checking/TypingErrors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace LocalBackend {

namespace {

constexpr double swapCost = 1.0;
constexpr double movedLetterCost = 1.6;
constexpr double doublingCost = 0.7;   // a letter doubled, or a double typed single
constexpr double neighbourCost = 1.1;  // a neighbouring key for the meant one
constexpr double soundCost = 1.1;      // a vowel for another, letters that sound alike
// Added when the vowel changed is the intended word's first: its syllable is mostly stressed
// and heard clearly ("bluw" is "blue" more than "blow"), unlike the weak ones after it.
constexpr double firstVowelCost = 0.2;
constexpr double apostropheCost = 0.6;
constexpr double otherChangeCost = 2.4;
// A letter left out, vowel or not: one slip, where a wrong key or one pressed beside is one of
// several.
constexpr double missingLetterCost = 1.0;
// A letter added next to its key's neighbour: mostly a key brushed on the way to the next one,
// less often one hit on the way from the last.
constexpr double besideNextCost = 1.2;
constexpr double besidePreviousCost = 1.3;
constexpr double extraLetterCost = 2.0;  // a letter added, far from its neighbours
// Added to a change of the first letter other than a slip of the finger or the letter left out
// (its key not pressed hard enough, as any other).
constexpr double firstLetterCost = 0.45;

char lowered(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool isVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y'; }

// Whether a and b are neighbouring keys on a US keyboard (rows staggered by half a key); a table
// made once, as every candidate's error cost asks it for each pair of letters.
bool areNeighbourKeys(char a, char b) {
    using Table = std::array<std::array<bool, 128>, 128>;
    static const Table table = [] {
        static const std::array<std::string_view, 3> rows{"qwertyuiop", "asdfghjkl", "zxcvbnm"};
        Table neighbours{};
        for (int rowA = 0; rowA < 3; ++rowA) {
            for (int rowB = std::max(rowA - 1, 0); rowB <= std::min(rowA + 1, 2); ++rowB) {
                for (std::size_t i = 0; i < rows[std::size_t(rowA)].size(); ++i) {
                    for (std::size_t j = 0; j < rows[std::size_t(rowB)].size(); ++j) {
                        const double apart = (double(j) + 0.5 * rowB) - (double(i) + 0.5 * rowA);
                        const char x = rows[std::size_t(rowA)][i], y = rows[std::size_t(rowB)][j];
                        neighbours[std::size_t(x)][std::size_t(y)] = x != y && std::abs(apart) <= 1.0;
                    }
                }
            }
        }
        return neighbours;
    }();
    const auto ua = static_cast<unsigned char>(a), ub = static_cast<unsigned char>(b);
    return ua < 128 && ub < 128 && table[ua][ub];
}

bool soundAlike(char a, char b) {
    // c sounds like k or s, but k never like s.
    static const std::array<std::string_view, 8> groups{"ck", "cs", "sz", "cq", "kq", "gj", "iy", "fv"};
    if (isVowel(a) && isVowel(b) && a != 'y' && b != 'y')
        return true;  // y sounds like i only ("iy" below)
    return std::any_of(groups.begin(), groups.end(), [&](std::string_view group) {
        return group.find(a) != std::string_view::npos && group.find(b) != std::string_view::npos;
    });
}

double changeCost(char typed, char intended) {
    if (typed == intended)
        return 0;
    if (soundAlike(typed, intended))
        return soundCost;
    return areNeighbourKeys(typed, intended) ? neighbourCost : otherChangeCost;
}

// The cost of c standing in word at index without a counterpart in the other word: doubling
// its neighbour, pressed beside it, an apostrophe, an extra vowel, or any letter left out.
double gapCost(std::string_view word, std::size_t index, bool missing) {
    const char c = word[index];
    const char before = index > 0 ? word[index - 1] : '\0';
    const char after = index + 1 < word.size() ? word[index + 1] : '\0';
    if (c == before || c == after)
        return doublingCost;
    if (c == '\'')
        return apostropheCost;
    if (missing)
        return missingLetterCost;
    if (areNeighbourKeys(c, after))
        return besideNextCost;
    if (areNeighbourKeys(c, before))
        return besidePreviousCost;
    return isVowel(c) ? soundCost + 0.2 : extraLetterCost;
}

// Whether c at index in word stands beside a neighbouring key's letter, as a key pressed with
// its neighbour.
bool pressedBeside(std::string_view word, std::size_t index) {
    const char c = word[index];
    return (index > 0 && areNeighbourKeys(c, word[index - 1])) ||
           (index + 1 < word.size() && areNeighbourKeys(c, word[index + 1]));
}

}  // namespace

double errorCost(std::string_view typedWord, std::string_view intendedWord) {
    std::string a(typedWord), b(intendedWord);
    std::transform(a.begin(), a.end(), a.begin(), lowered);
    std::transform(b.begin(), b.end(), b.begin(), lowered);
    const std::size_t columns = b.size() + 1;
    std::vector<double> cost((a.size() + 1) * columns);
    const auto at = [&](std::size_t i, std::size_t j) -> double & { return cost[i * columns + j]; };
    // Writers know a word's first letter, but a finger slips there as anywhere: a neighbouring
    // key for it, one pressed beside it, or its key missed costs no more.
    const auto first = [](std::size_t index) { return index == 0 ? firstLetterCost : 0.0; };
    const auto firstUnlessSlip = [&](std::size_t index, bool slip) { return slip ? 0.0 : first(index); };
    const std::size_t firstVowel = std::size_t(std::find_if(b.begin(), b.end(), isVowel) - b.begin());
    for (std::size_t i = 1; i <= a.size(); ++i)
        at(i, 0) = at(i - 1, 0) + gapCost(a, i - 1, false) + firstUnlessSlip(i - 1, pressedBeside(a, i - 1));
    for (std::size_t j = 1; j <= b.size(); ++j)
        at(0, j) = at(0, j - 1) + gapCost(b, j - 1, true);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            double change = changeCost(a[i - 1], b[j - 1]);
            if (change == soundCost && j - 1 == firstVowel && isVowel(a[i - 1]))
                change += firstVowelCost;
            double best = at(i - 1, j - 1) + change +
                          (change > 0 ? firstUnlessSlip(j - 1, areNeighbourKeys(a[i - 1], b[j - 1])) : 0.0);
            best = std::min(best,
                            at(i - 1, j) + gapCost(a, i - 1, false) + firstUnlessSlip(i - 1, pressedBeside(a, i - 1)));
            best = std::min(best, at(i, j - 1) + gapCost(b, j - 1, true));
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                best = std::min(best, at(i - 2, j - 2) + swapCost);  // a slip of timing, even at the start
            // A letter written two places early or late ("yatch" for "yacht").
            if (i > 2 && j > 2 &&
                ((a[i - 3] == b[j - 1] && a[i - 2] == b[j - 3] && a[i - 1] == b[j - 2]) ||
                 (a[i - 1] == b[j - 3] && a[i - 3] == b[j - 2] && a[i - 2] == b[j - 1])))
                best = std::min(best, at(i - 3, j - 3) + movedLetterCost);
            at(i, j) = best;
        }
    }
    return at(a.size(), b.size());
}

std::string soundKey(std::string_view word) {
    std::string lower;
    for (const char c : word) {
        const char l = lowered(c);
        if ((l < 'a' || l > 'z') && l != '\'')
            return {};
        if (l != '\'')
            lower += l;
    }
    std::string key;
    const auto add = [&key](char c) {
        if (key.empty() || key.back() != c)
            key += c;
    };
    for (std::size_t i = 0; i < lower.size(); ++i) {
        const char c = lower[i];
        const char next = i + 1 < lower.size() ? lower[i + 1] : '\0';
        if (isVowel(c)) {
            if (i == 0)
                add('a');
            else if (!key.empty() && key.back() != '.')
                key += '.';  // a vowel only keeps consonants around it apart
            continue;
        }
        if (c == 'h' && i > 0 && !isVowel(lower[i - 1]))
            continue;  // ch, sh, th, ph, gh, wh: taken by the letter before
        switch (c) {
        case 'c':
            add(next == 'e' || next == 'i' || next == 'y' ? 's' : next == 'h' ? 'x' : 'k');
            break;
        case 'q':
            add('k');
            break;
        case 'z':
            add('s');
            break;
        case 'x':
            add('k'), add('s');
            break;
        case 'p':
            add(next == 'h' ? 'f' : 'p');
            break;
        case 'g':
            if (next == 'h')
                break;  // silent or f: left out
            add(next == 'e' || next == 'i' || next == 'y' ? 'j' : 'k');
            break;
        case 'k':
            if (i == 0 && next == 'n')
                break;
            add('k');
            break;
        case 'w':
            if (next == 'r' || (i > 0 && !isVowel(next)))
                break;
            add('w');
            break;
        case 's':
            add(next == 'h' ? 'x' : 's');
            break;
        case 't':
            add(next == 'h' ? '0' : 't');
            break;
        default:
            add(c);
        }
    }
    std::erase(key, '.');
    return key;
}

}  // namespace LocalBackend
