#include "OVCore/ParaphraserResponses.h"

#include "OVCore/impl/Coding.h"

namespace OVCore {

using namespace detail;
using Platform::JsonReader;

void decode(const JsonReader &reader, MultiSentenceParaphraserResponse &response) {
    reader.object();
    response.suggestions =
        member<QList<MultiSentenceParaphraserResponse::Suggestion>>(reader, QStringLiteral("suggestions"));
    response.errorMessage = optionalMember<QString>(reader, QStringLiteral("errorMessage"));
    response.statusCode = member<std::int64_t>(reader, QStringLiteral("statusCode"));
}

void decode(const JsonReader &reader, MultiSentenceParaphraserResponse::Suggestion &suggestion) {
    reader.object();
    suggestion.id = member<QString>(reader, QStringLiteral("id"));
    suggestion.texts =
        member<QList<MultiSentenceParaphraserResponse::Suggestion::Text>>(reader, QStringLiteral("texts"));
}

void decode(const JsonReader &reader, MultiSentenceParaphraserResponse::Suggestion::Text &text) {
    reader.object();
    text.text = member<QString>(reader, QStringLiteral("text"));
}

void decode(const JsonReader &reader, WriteAheadResponse &response) {
    reader.object();
    response.suggestions = member<QList<WriteAheadResponse::Suggestion>>(reader, QStringLiteral("suggestions"));
    response.errorMessage = optionalMember<QString>(reader, QStringLiteral("errorMessage"));
    response.statusCode = member<std::int64_t>(reader, QStringLiteral("statusCode"));
    response.usageLeft = optionalMember<std::int64_t>(reader, QStringLiteral("usageLeft"));
}

}  // namespace OVCore
