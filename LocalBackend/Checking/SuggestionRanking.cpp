#include "LocalBackend/Checking/SuggestionRanking.h"

#include "LocalBackend/Checking/SuggestionLexicon.h"

#include "LocalBackend/LocalBackendLog.h"
#include "Platform/Json/Json.h"

#include <QFile>

#include <algorithm>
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

std::vector<std::string> rankSuggestions(const std::string &typed, const std::vector<std::string> &suggestions,
                                         const WordFrequencies *frequencies) {
    if (!frequencies)
        return suggestions;
    struct Candidate {
        double score;
        std::size_t order;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(suggestions.size());
    for (std::size_t index = 0; index < suggestions.size(); ++index) {
        const std::string &suggestion = suggestions[index];
        candidates.push_back(
            {suggestionScore(typed, suggestion, frequencies->count(QString::fromStdString(suggestion))), index});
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
