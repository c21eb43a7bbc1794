#pragma once

// Matches and a checker with a known focus, for the checking controller's tests.

#include "OVCore/TextError.h"

#include <QString>

#include <cstdint>

// A match of span [start, start + length) whose rule classifies as issueType says ("style",
// "grammar", "RECOMMENDATION"; "spelling" gives a spelling rule).
inline OVCore::TextError matchAt(std::int64_t start, std::int64_t length, const QString &issueType = "grammar",
                                 const QString &id = {}) {
    OVCore::TextError error;
    error.id = id.isEmpty() ? QStringLiteral("M_%1_%2").arg(start).arg(length) : id;
    error.start = start;
    error.length = length;
    // Wraps for hostile spans, as the engine's would.
    error.end = static_cast<std::int64_t>(static_cast<std::uint64_t>(start) + static_cast<std::uint64_t>(length));
    error.originalPhrase = error.id;
    if (issueType == QLatin1String("spelling")) {
        error.rule.id = QStringLiteral("HUNSPELL_RULE");
        error.rule.issueType = QStringLiteral("misspelling");
    } else {
        error.rule.id = QStringLiteral("RULE");
        error.rule.issueType = issueType;
    }
    return error;
}
