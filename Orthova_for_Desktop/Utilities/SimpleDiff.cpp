#include "Orthova_for_Desktop/Utilities/SimpleDiff.h"

#include <QHash>

#include <algorithm>
#include <utility>
#include <vector>

namespace Orthova {

namespace {

bool isSeparator(QChar character) { return character == u'\t' || character.category() == QChar::Separator_Space; }

// What word equality compares: the canonical composition of the lowercase form.
QString comparisonKey(const QString &word) { return word.toLower().normalized(QString::NormalizationForm_C); }

struct Range {
    qsizetype begin;
    qsizetype end;
};

struct Run {
    qsizetype oldStart = 0;
    qsizetype newStart = 0;
    qsizetype length = 0;
};

// Words as small integers, equal when their keys are; the old words' positions by id.
class WordIndex {
public:
    WordIndex(const QStringList &oldWords, const QStringList &newWords) {
        QHash<QString, int> ids;
        const auto idOf = [&ids](const QString &word) {
            const QString key = comparisonKey(word);
            auto found = ids.constFind(key);
            return found != ids.cend() ? *found : *ids.insert(key, int(ids.size()));
        };
        for (const QString &word : oldWords)
            oldIds.push_back(idOf(word));
        for (const QString &word : newWords)
            newIds.push_back(idOf(word));
        positions.resize(ids.size());
        for (qsizetype position = 0; position < qsizetype(oldIds.size()); ++position)
            positions[oldIds[position]].push_back(position);
    }

    // The longest run shared by the two ranges; the earliest in the new list, then in the
    // old one, among equally long runs.
    Run longestRun(Range old, Range fresh) const {
        Run best;
        // Run lengths ending at the previous new word, by old position (ascending).
        std::vector<std::pair<qsizetype, qsizetype>> previous, current;
        for (qsizetype newPosition = fresh.begin; newPosition < fresh.end; ++newPosition) {
            current.clear();
            const std::vector<qsizetype> &matches = positions[newIds[newPosition]];
            auto match = std::lower_bound(matches.begin(), matches.end(), old.begin);
            auto before = previous.begin();
            for (; match != matches.end() && *match < old.end; ++match) {
                const qsizetype oldPosition = *match;
                while (before != previous.end() && before->first < oldPosition - 1)
                    ++before;
                const qsizetype length =
                    before != previous.end() && before->first == oldPosition - 1 ? before->second + 1 : 1;
                current.emplace_back(oldPosition, length);
                if (length > best.length)
                    best = {oldPosition - length + 1, newPosition - length + 1, length};
            }
            std::swap(previous, current);
        }
        return best;
    }

    std::vector<int> oldIds;
    std::vector<int> newIds;
    std::vector<std::vector<qsizetype>> positions;
};

void append(QList<SimpleDiff> &steps, SimpleDiff::Kind kind, const QStringList &words, Range range) {
    steps.append({kind, words.mid(range.begin, range.end - range.begin)});
}

}  // namespace

QStringList SimpleDiff::splitWords(const QString &text) {
    QStringList words;
    qsizetype start = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (isSeparator(text[index])) {
            words.append(text.mid(start, index - start));
            start = index + 1;
        }
    }
    words.append(text.mid(start));
    return words;
}

QList<SimpleDiff> SimpleDiff::diff(const QStringList &oldWords, const QStringList &newWords) {
    const WordIndex index(oldWords, newWords);
    QList<SimpleDiff> steps;
    // The recursion, unrolled so that long texts cannot exhaust the stack: a pair of ranges
    // still to compare, or a shared run of the new words to emit.
    struct Work {
        Range old;
        Range fresh;
        bool isEqualRun;
    };
    std::vector<Work> pending{{{0, oldWords.size()}, {0, newWords.size()}, false}};
    while (!pending.empty()) {
        const Work work = pending.back();
        pending.pop_back();
        if (work.isEqualRun) {
            append(steps, Kind::equal, newWords, work.fresh);
            continue;
        }
        const Run run = index.longestRun(work.old, work.fresh);
        if (run.length == 0) {
            if (work.old.begin < work.old.end)
                append(steps, Kind::delete_, oldWords, work.old);
            if (work.fresh.begin < work.fresh.end)
                append(steps, Kind::insert, newWords, work.fresh);
            continue;
        }
        // Pushed in reverse: left side, the run, right side.
        pending.push_back(
            {{run.oldStart + run.length, work.old.end}, {run.newStart + run.length, work.fresh.end}, false});
        pending.push_back({{}, {run.newStart, run.newStart + run.length}, true});
        pending.push_back({{work.old.begin, run.oldStart}, {work.fresh.begin, run.newStart}, false});
    }
    return steps;
}

SimpleDiff::HighlightedText SimpleDiff::highlightedText(const QString &from, const QString &to,
                                                        const QColor &highlightColor) {
    HighlightedText result;
    QTextCharFormat highlight;
    highlight.setForeground(highlightColor);
    for (const SimpleDiff &step : diff(splitWords(from), splitWords(to))) {
        if (step.kind == Kind::delete_)
            continue;
        const QString joined = step.words.join(u' ');
        if (step.kind == Kind::insert)
            result.formats.append({int(result.text.size()), int(joined.size()), highlight});
        result.text += joined + u' ';
    }
    return result;
}

}  // namespace Orthova
