#pragma once

#include "OVCore/impl/WireCoding.h"

#include <QHashFunctions>
#include <QString>
#include <QUuid>

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <optional>

namespace OVCore {

// One replacement the engine offers for a match. Told apart by identity: each value made or
// decoded gets a fresh identifier, which is never coded.
class CoreReplacementProposal {
public:
    explicit CoreReplacementProposal(std::optional<QString> value = std::nullopt);

    const QUuid &identifier() const { return m_identifier; }
    const QUuid &id() const { return m_identifier; }

    // The replacement text.
    std::optional<QString> value;

    // Same identifier; the value takes no part.
    friend bool operator==(const CoreReplacementProposal &lhs, const CoreReplacementProposal &rhs) {
        return lhs.m_identifier == rhs.m_identifier;
    }

    // "value: " and the value or "nil", after `indent` units of four spaces.
    QString dumpText(int indent) const;

private:
    QUuid m_identifier;
};

inline std::size_t qHash(const CoreReplacementProposal &proposal, std::size_t seed = 0) noexcept {
    return qHash(proposal.identifier(), seed);
}

// {"value": ...}, the key left out when there is no value; null or missing reads as none.
void to_json(nlohmann::json &json, const CoreReplacementProposal &proposal);
void decode(const Platform::JsonReader &reader, CoreReplacementProposal &proposal);

}  // namespace OVCore

template <>
struct std::hash<OVCore::CoreReplacementProposal> {
    std::size_t operator()(const OVCore::CoreReplacementProposal &proposal) const noexcept { return qHash(proposal); }
};
