#include "LocalBackend/Grammar/SentenceLintCache.h"

#include <algorithm>

namespace LocalBackend {

namespace {

struct SentenceSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

// What joins the sentences linted together: a blank line, so each is a paragraph of its own.
const QString sentenceJoint = QStringLiteral("\n\n");
// What follows a batch whose sentences all come before the text's last; its lints are dropped.
const QString contextSentence = QStringLiteral("The end.");

bool closesSentence(QChar character) { return character == u'.' || character == u'!' || character == u'?'; }

bool closesQuote(QChar character) {
    return character == u'"' || character == u'\'' || character == u')' || character == u']';
}

bool isCapital(QChar character) { return character >= u'A' && character <= u'Z'; }

// Adds the sentences of text's [start, end) to spans: each ends after a '.', '!' or '?', any
// closing quotes or brackets and the spaces after them, where an ASCII capital follows, alone or
// on the next line, or at the paragraph's end. A space is never left between two sentences:
// Harper lints doubled ones. A line break between them is left out of both, as the blank line
// between paragraphs is.
void addSentenceSpans(const QString &text, qsizetype start, qsizetype end, std::vector<SentenceSpan> &spans) {
    qsizetype sentenceStart = start;
    for (qsizetype position = start; position < end; ++position) {
        if (!closesSentence(text[position]))
            continue;
        qsizetype next = position + 1;
        while (next < end && closesQuote(text[next]))
            ++next;
        const qsizetype spacesStart = next;
        while (next < end && text[next] == u' ')
            ++next;
        qsizetype sentenceEnd = next;
        if (next + 1 < end && text[next] == u'\n')
            ++next;
        else if (next == spacesStart)
            continue;
        if (next == end || !isCapital(text[next]))
            continue;
        spans.push_back({sentenceStart, sentenceEnd - sentenceStart});
        sentenceStart = next;
        position = next - 1;
    }
    spans.push_back({sentenceStart, end - sentenceStart});
}

// The text's sentences, paragraph by paragraph: paragraphs are what lies between runs of two or
// more '\n'; empty ones are left out.
std::vector<SentenceSpan> sentenceSpans(const QString &text) {
    std::vector<SentenceSpan> spans;
    qsizetype start = 0;
    qsizetype position = 0;
    const qsizetype end = text.size();
    while (position < end) {
        if (text[position] != u'\n') {
            ++position;
            continue;
        }
        qsizetype runEnd = position;
        while (runEnd < end && text[runEnd] == u'\n')
            ++runEnd;
        if (runEnd - position >= 2) {
            if (position > start)
                addSentenceSpans(text, start, position, spans);
            start = runEnd;
        }
        position = runEnd;
    }
    if (end > start)
        addSentenceSpans(text, start, end, spans);
    return spans;
}

GrammarLint shifted(GrammarLint lint, std::int64_t by) {
    lint.start += by;
    lint.end += by;
    return lint;
}

}  // namespace

const SentenceLintCache::Entry *SentenceLintCache::find(const QString &key) {
    const auto found = m_entries.find(key);
    if (found == m_entries.end())
        return nullptr;
    m_uses.splice(m_uses.begin(), m_uses, found->second.use);
    return &found->second;
}

void SentenceLintCache::keep(const QString &key, std::vector<GrammarLint> lints) {
    if (key.size() > capacity || m_entries.contains(key))
        return;
    m_uses.push_front(key);
    m_entries.emplace(key, Entry{std::move(lints), m_uses.begin()});
    m_size += key.size();
    while (m_size > capacity) {
        m_size -= m_uses.back().size();
        m_entries.erase(m_uses.back());
        m_uses.pop_back();
    }
}

std::vector<GrammarLint> SentenceLintCache::lints(const QString &text, HarperDialect dialect, const Linter &lintText) {
    // Harper's lints around a '\r' were seen to change with what stands before it.
    if (text.contains(u'\r'))
        return lintText(text);
    const std::vector<SentenceSpan> spans = sentenceSpans(text);
    const QString dialectMark(QChar(u'0' + int(dialect)));
    std::vector<QString> keys;
    std::vector<std::vector<GrammarLint>> found(spans.size());
    std::vector<std::size_t> missing;  // the sentences to lint, in order
    for (std::size_t index = 0; index < spans.size(); ++index) {
        // Harper asks no capital at the start of the text's last sentence, so a sentence's
        // lints are the same wherever it stands except last.
        const QChar place = index + 1 == spans.size() ? u'L' : u'M';
        keys.push_back(dialectMark + place);
        keys.back() += QStringView(text).sliced(spans[index].start, spans[index].length);
        if (const Entry *entry = find(keys.back()))
            found[index] = entry->lints;
        else
            missing.push_back(index);
    }

    if (!missing.empty()) {
        QString batch;
        std::vector<qsizetype> batchStarts;
        std::vector<qsizetype> batchLengths;
        auto add = [&](QStringView sentence) {
            if (!batch.isEmpty())
                batch += sentenceJoint;
            batchStarts.push_back(batch.size());
            batchLengths.push_back(sentence.size());
            batch += sentence;
        };
        for (const std::size_t index : missing)
            add(QStringView(text).sliced(spans[index].start, spans[index].length));
        // A sentence that is not the text's last is not the batch's last either.
        if (missing.back() + 1 != spans.size())
            add(contextSentence);
        std::vector<std::vector<GrammarLint>> fresh(missing.size());
        for (const GrammarLint &lint : lintText(batch)) {
            // The last sentence that starts at or before the lint.
            const auto after = std::upper_bound(batchStarts.begin(), batchStarts.end(), lint.start);
            const std::size_t slot = std::size_t(std::max<std::ptrdiff_t>(after - batchStarts.begin() - 1, 0));
            if (lint.start < batchStarts[slot] || lint.end > batchStarts[slot] + batchLengths[slot])
                return lintText(text);
            if (slot < missing.size())
                fresh[slot].push_back(shifted(lint, -batchStarts[slot]));
        }
        for (std::size_t slot = 0; slot < missing.size(); ++slot) {
            found[missing[slot]] = fresh[slot];
            keep(keys[missing[slot]], std::move(fresh[slot]));
        }
    }

    std::vector<GrammarLint> all;
    for (std::size_t index = 0; index < spans.size(); ++index) {
        for (const GrammarLint &lint : found[index])
            all.push_back(shifted(lint, spans[index].start));
    }
    return all;
}

}  // namespace LocalBackend
