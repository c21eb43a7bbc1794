#pragma once

#include "LocalBackend/Grammar/GrammarLint.h"

#include <QString>

#include <functional>
#include <list>
#include <unordered_map>
#include <vector>

namespace LocalBackend {

// Harper's lints of a sentence depend on that sentence alone and on whether it is the text's
// last, so they are kept, and a re-check after a keystroke lints only the sentence that
// changed. The sentences not kept are linted together in one call, since every call has a
// fixed cost. Should a lint of that call reach past its sentence, the text is linted whole and
// nothing is kept; so is a text that holds a '\r'. Used on one thread at a time.
class SentenceLintCache {
public:
    // Harper's lints of a text, spans in its UTF-16 units.
    using Linter = std::function<std::vector<GrammarLint>(const QString &text)>;

    // The most UTF-16 units of sentences kept, the longest text a check takes: more held about
    // 1 MiB after a hundred pages of new text, for texts seldom checked again. The least
    // recently used go first, the edited sentence's old version among them.
    static constexpr qsizetype capacity = 100'000;

    // The lints of text in dialect, as lintText would give for the whole text, sentence by
    // sentence in the text's order.
    std::vector<GrammarLint> lints(const QString &text, HarperDialect dialect, const Linter &lintText);

    // The UTF-16 units of the sentences kept.
    qsizetype size() const { return m_size; }

private:
    struct Entry {
        std::vector<GrammarLint> lints;  // spans from the sentence's start
        std::list<QString>::iterator use;
    };

    const Entry *find(const QString &key);
    void keep(const QString &key, std::vector<GrammarLint> lints);

    std::unordered_map<QString, Entry> m_entries;  // by dialect, place and sentence
    std::list<QString> m_uses;                     // most recent first
    qsizetype m_size = 0;
};

}  // namespace LocalBackend
