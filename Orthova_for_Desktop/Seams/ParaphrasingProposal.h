#pragma once

#include "Orthova_for_Desktop/AppGroup/ParaphrasingMode.h"

#include <QHashFunctions>
#include <QString>
#include <QUuid>

#include <cstddef>
#include <functional>
#include <optional>

namespace Orthova {

// One rewritten sentence as the user sees it.
struct ParaphrasingProposal {
    QUuid id = QUuid::createUuid();
    ParaphrasingMode mode;
    // What applying the proposal writes.
    QString proposal;
    // The sentence as it stood.
    QString text;
    // Shared by all proposals of one request.
    std::optional<QUuid> submissionId{};

    // The same wording for the same sentence in the same mode, whatever the identifiers.
    friend bool operator==(const ParaphrasingProposal &a, const ParaphrasingProposal &b) {
        return a.mode.id == b.mode.id && a.proposal == b.proposal && a.text == b.text;
    }
};

inline std::size_t qHash(const ParaphrasingProposal &proposal, std::size_t seed = 0) noexcept {
    return qHashMulti(seed, proposal.mode.id, proposal.proposal, proposal.text);
}

}  // namespace Orthova

template <>
struct std::hash<Orthova::ParaphrasingProposal> {
    std::size_t operator()(const Orthova::ParaphrasingProposal &proposal) const noexcept { return qHash(proposal); }
};
