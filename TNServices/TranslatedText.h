#pragma once

#include <QHashFunctions>
#include <QString>
#include <QUuid>

#include <nlohmann/json_fwd.hpp>

namespace TNServices {

// One translated sentence with the identifier of the request that produced it.
class TranslatedText {
public:
    TranslatedText() = default;
    TranslatedText(QString text, QString translation, QUuid submissionId);

    QString text;
    QString translation;
    QUuid submissionId;

    // Identity in lists: a random UUID made once per value, so reading it twice agrees and
    // two values never share one. Not part of equality.
    const QUuid &id() const { return m_id; }

    friend bool operator==(const TranslatedText &left, const TranslatedText &right) {
        return left.text == right.text && left.translation == right.translation &&
               left.submissionId == right.submissionId;
    }

private:
    QUuid m_id = QUuid::createUuid();
};

// Combines text, translation and submissionId in that order.
size_t qHash(const TranslatedText &value, size_t seed = 0);

// All three members required; "submissionId" in the standard UUID text form.
void from_json(const nlohmann::json &json, TranslatedText &value);

}  // namespace TNServices
