#include "LocalBackend/Checking/WordFrequencies.h"

#include "LocalBackend/LocalBackendAssets.h"
#include "LocalBackend/impl/LocalBackendLog.h"
#include "Platform/Json/Json.h"

#include <QFile>

#include <algorithm>
#include <limits>
#include <mutex>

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
    // Kept only while someone holds it: the lexicons built from it keep its counts.
    static std::mutex mutex;
    static std::weak_ptr<const WordFrequencies> loaded;
    const std::lock_guard lock(mutex);
    std::shared_ptr<const WordFrequencies> frequencies = loaded.lock();
    if (!frequencies) {
        frequencies = load(LocalBackendAssets::wordFrequencies());
        loaded = frequencies;
    }
    return frequencies;
}

qint64 WordFrequencies::count(const QString &word) const {
    qint64 rarest = std::numeric_limits<qint64>::max();
    for (const QString &part : word.toLower().split(u' ', Qt::SkipEmptyParts))
        rarest = std::min(rarest, m_counts.value(part, 0));
    return rarest == std::numeric_limits<qint64>::max() ? 0 : rarest;
}

}  // namespace LocalBackend
