#include "TNServices/TranslatedText.h"

#include "TNServices/impl/ServiceCoding.h"

using namespace Platform;

namespace TNServices {

TranslatedText::TranslatedText(QString text, QString translation, QUuid submissionId)
    : text(std::move(text)), translation(std::move(translation)), submissionId(submissionId) {}

size_t qHash(const TranslatedText &value, size_t seed) {
    return qHashMulti(seed, value.text, value.translation, value.submissionId);
}

void from_json(const nlohmann::json &json, TranslatedText &value) {
    const JsonReader object = JsonReader(json).object();
    value.text = requiredMember<QString>(object, QStringLiteral("text"));
    value.translation = requiredMember<QString>(object, QStringLiteral("translation"));
    const JsonReader submission = object[QStringLiteral("submissionId")];
    const QString text = submission.string();
    const QUuid submissionId = QUuid::fromString(text);
    if (submissionId.isNull() && text != QUuid().toString(QUuid::WithoutBraces))
        submission.fail(JsonReader::Kind::DataCorrupted, QStringLiteral("expected a UUID"));
    value.submissionId = submissionId;
}

}  // namespace TNServices
