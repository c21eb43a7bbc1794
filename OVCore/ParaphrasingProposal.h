#pragma once

#include "OVCore/impl/WireCoding.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>

namespace OVCore {

// One single-sentence rephrasing proposal (also the answer of the split-sentence request).
// `score`, `label` and `origin` are the engine's; they are carried as they come.
struct ParaphrasingProposalObject {
    QString text;
    QMap<QString, std::int64_t> score;
    QString label;
    QString origin;
    // Coded as its canonical 36-character text: read in either case, written in upper case.
    QUuid uuid;

    friend bool operator==(const ParaphrasingProposalObject &, const ParaphrasingProposalObject &) = default;
};

// The engine's answer to a single-sentence rephrasing request.
struct ParaphrasingProposalResult {
    QList<ParaphrasingProposalObject> rephrases;
    std::optional<QString> previousSentence;
};

// One changed paragraph.
struct Paragraph {
    QString text;
    std::int64_t offset = 0;
};

// All five keys always written and required; a uuid text that is not canonical (braces,
// wrong length, other characters) fails as corrupted data.
void to_json(nlohmann::json &json, const ParaphrasingProposalObject &proposal);
void decode(const Platform::JsonReader &reader, ParaphrasingProposalObject &proposal);

// "previousSentence" is left out when absent.
void to_json(nlohmann::json &json, const ParaphrasingProposalResult &result);
void decode(const Platform::JsonReader &reader, ParaphrasingProposalResult &result);

void to_json(nlohmann::json &json, const Paragraph &paragraph);
void decode(const Platform::JsonReader &reader, Paragraph &paragraph);

}  // namespace OVCore
