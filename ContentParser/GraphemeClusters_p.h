#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace ContentParser::detail {

// The offsets where the extended grapheme clusters of the text begin, and its length last;
// lone surrogates are clusters of their own.
std::vector<qsizetype> graphemeClusterBoundaries(QStringView text);

inline qsizetype graphemeClusterCount(QStringView text) {
    return qsizetype(graphemeClusterBoundaries(text).size()) - 1;
}

}  // namespace ContentParser::detail
