#include "OVCore/ParaphrasingProposal.h"

#include "OVCore/impl/Coding.h"

#include <QRegularExpression>

namespace OVCore {

using namespace detail;
using Platform::JsonReader;

namespace {
QUuid decodedUuid(const JsonReader &reader) {
    static const QRegularExpression canonical(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    const QString text = reader.string();
    if (!canonical.match(text).hasMatch())
        reader.fail(Platform::DecodingError::Kind::DataCorrupted,
                    QStringLiteral("Attempted to decode UUID from invalid UUID string: %1").arg(text));
    return QUuid::fromString(text);
}
}  // namespace

void to_json(nlohmann::json &json, const ParaphrasingProposalObject &proposal) {
    json = {
        {"text", encoded(proposal.text)},
        {"score", encoded(proposal.score)},
        {"label", encoded(proposal.label)},
        {"origin", encoded(proposal.origin)},
        {"uuid", encoded(proposal.uuid.toString(QUuid::WithoutBraces).toUpper())},
    };
}

void decode(const JsonReader &reader, ParaphrasingProposalObject &proposal) {
    reader.object();
    proposal.text = member<QString>(reader, QStringLiteral("text"));
    proposal.score = member<QMap<QString, std::int64_t>>(reader, QStringLiteral("score"));
    proposal.label = member<QString>(reader, QStringLiteral("label"));
    proposal.origin = member<QString>(reader, QStringLiteral("origin"));
    proposal.uuid = decodedUuid(reader.required(QStringLiteral("uuid")));
}

void to_json(nlohmann::json &json, const ParaphrasingProposalResult &result) {
    json = {{"rephrases", encoded(result.rephrases)}};
    encodeIfPresent(json, "previousSentence", result.previousSentence);
}

void decode(const JsonReader &reader, ParaphrasingProposalResult &result) {
    reader.object();
    result.rephrases = member<QList<ParaphrasingProposalObject>>(reader, QStringLiteral("rephrases"));
    result.previousSentence = optionalMember<QString>(reader, QStringLiteral("previousSentence"));
}

void to_json(nlohmann::json &json, const Paragraph &paragraph) {
    json = {{"text", encoded(paragraph.text)}, {"offset", paragraph.offset}};
}

void decode(const JsonReader &reader, Paragraph &paragraph) {
    reader.object();
    paragraph.text = member<QString>(reader, QStringLiteral("text"));
    paragraph.offset = member<std::int64_t>(reader, QStringLiteral("offset"));
}

}  // namespace OVCore
