#include "LocalBackend/Checking/SuggestionRanking.h"

#include "LocalBackend/LocalBackendLog.h"
#include "Platform/Json/Json.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace LocalBackend {

std::shared_ptr<const WordFrequencies> WordFrequencies::load(const QString &path) {
    QFile file(path);
    Platform::Result<nlohmann::json> list =
        file.open(QIODevice::ReadOnly) ? Platform::parseJson(file.readAll()) : Platform::Failure(file.errorString());
    if (!list || !list->is_array()) {
        localBackendLogger(u"Checking")
            .error("No word frequencies from %{public}s: %{public}s", path,
                   list ? QStringLiteral("not a list") : list.error().description());
        return nullptr;
    }
    QHash<QString, qint64> counts;
    counts.reserve(qsizetype(list->size()));
    for (const nlohmann::json &entry : *list) {
        const auto word = entry.find("word");
        const auto count = entry.find("count");
        if (word == entry.end() || count == entry.end() || !word->is_string() || !count->is_number_integer())
            continue;
        qint64 &total = counts[QString::fromStdString(word->get<std::string>()).toLower()];
        total += count->get<qint64>();
    }
    return std::make_shared<WordFrequencies>(std::move(counts));
}

std::shared_ptr<const WordFrequencies> WordFrequencies::english() {
    static const auto frequencies = load(QStringLiteral(ORTHOVA_WORD_FREQUENCIES_FILE));
    return frequencies;
}

qint64 WordFrequencies::count(const QString &word) const {
    qint64 rarest = std::numeric_limits<qint64>::max();
    for (const QString &part : word.toLower().split(u' ', Qt::SkipEmptyParts))
        rarest = std::min(rarest, m_counts.value(part, 0));
    return rarest == std::numeric_limits<qint64>::max() ? 0 : rarest;
}

double typingDistance(const QString &typed, const QString &intended) {
    const QString a = typed.toLower();
    const QString b = intended.toLower();
    const qsizetype rows = a.size() + 1;
    const qsizetype columns = b.size() + 1;
    std::vector<double> cost(std::size_t(rows * columns));
    const auto at = [&](qsizetype i, qsizetype j) -> double & { return cost[std::size_t(i * columns + j)]; };
    // Adding or dropping c next to the same letter, or a space, is a slip of the finger.
    const auto gap = [](const QString &word, qsizetype index, QChar c) {
        const bool doubled = (index > 0 && word[index - 1] == c) || (index + 1 < word.size() && word[index + 1] == c);
        return doubled ? 0.5 : 1.0;
    };
    for (qsizetype i = 0; i < rows; ++i)
        at(i, 0) = i == 0 ? 0 : at(i - 1, 0) + gap(a, i - 1, a[i - 1]);
    for (qsizetype j = 1; j < columns; ++j)
        at(0, j) = at(0, j - 1) + gap(b, j - 1, b[j - 1]);
    for (qsizetype i = 1; i < rows; ++i) {
        for (qsizetype j = 1; j < columns; ++j) {
            double best = at(i - 1, j - 1) + (a[i - 1] == b[j - 1] ? 0 : 1);
            best = std::min(best, at(i - 1, j) + gap(a, i - 1, a[i - 1]));
            best = std::min(best, at(i, j - 1) + gap(b, j - 1, b[j - 1]));
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                best = std::min(best, at(i - 2, j - 2) + 0.75);
            at(i, j) = best;
        }
    }
    return at(rows - 1, columns - 1);
}

std::vector<std::string> rankSuggestions(const std::string &typed, const std::vector<std::string> &suggestions,
                                         const WordFrequencies *frequencies) {
    if (!frequencies)
        return suggestions;
    struct Candidate {
        double score;
        std::size_t order;
    };
    const QString word = QString::fromStdString(typed);
    std::vector<Candidate> candidates;
    candidates.reserve(suggestions.size());
    for (std::size_t index = 0; index < suggestions.size(); ++index) {
        const QString suggestion = QString::fromStdString(suggestions[index]);
        // A common word makes up for a little more typing: ten times as frequent is worth 0.15.
        const double commonness = 0.15 * std::log10(double(frequencies->count(suggestion)) + 1);
        candidates.push_back({typingDistance(word, suggestion) - commonness, index});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate &left, const Candidate &right) { return left.score < right.score; });
    std::vector<std::string> ranked;
    ranked.reserve(candidates.size());
    for (const Candidate &candidate : candidates)
        ranked.push_back(suggestions[candidate.order]);
    return ranked;
}

}  // namespace LocalBackend
