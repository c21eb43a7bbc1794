#include "LocalBackend/Checking/RulePatterns.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace LocalBackend {

namespace {

// pattern compiled once for the process: a compiled pattern is immutable, so every thread's
// matchers share it. Null when it does not compile.
const icu::RegexPattern *compiledPattern(const std::string &pattern, uint32_t flags) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, uint32_t>, std::unique_ptr<icu::RegexPattern>> compiled;
    const std::lock_guard lock(mutex);
    std::unique_ptr<icu::RegexPattern> &entry = compiled[{pattern, flags}];
    if (!entry) {
        UErrorCode status = U_ZERO_ERROR;
        entry.reset(icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), flags, status));
        if (U_FAILURE(status))
            entry.reset();
    }
    return entry.get();
}

}  // namespace

void forEachMatch(const RulePattern &rule, const icu::UnicodeString &text,
                  const std::function<void(const icu::RegexMatcher &)> &found) {
    const icu::RegexPattern *compiled = compiledPattern(rule.pattern, rule.flags);
    const icu::RegexPattern *starts = rule.starts.empty() ? nullptr : compiledPattern(rule.starts, rule.flags);
    if (!compiled || (!rule.starts.empty() && !starts))
        return;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(text, status));
    if (!starts) {
        while (U_SUCCESS(status) && matcher->find(status))
            found(*matcher);
        return;
    }
    // The pattern is tried at each place `starts` finds, with the text before it in view of its
    // look-behind and word boundaries. A place between two of them cannot start a match, so the
    // first match from a place is the one ICU's search would find.
    matcher->useTransparentBounds(true);
    matcher->useAnchoringBounds(false);
    const std::unique_ptr<icu::RegexMatcher> finder(starts->matcher(text, status));
    const int64_t length = text.length();
    int64_t from = 0;
    while (U_SUCCESS(status) && from <= length && finder->find(from, status)) {
        const int64_t start = finder->start64(status);
        matcher->region(start, length, status);
        if (U_SUCCESS(status) && matcher->lookingAt(status)) {
            found(*matcher);
            // An empty match moves on by one, as ICU's search does.
            from = std::max(matcher->end64(status), start + 1);
        } else {
            from = start + 1;
        }
    }
}

}  // namespace LocalBackend
