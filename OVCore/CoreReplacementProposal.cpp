#include "OVCore/CoreReplacementProposal.h"

#include "OVCore/impl/Coding.h"
#include "OVCore/impl/DumpText.h"

namespace OVCore {

using namespace detail;

CoreReplacementProposal::CoreReplacementProposal(std::optional<QString> value)
    : value(std::move(value)), m_identifier(QUuid::createUuid()) {}

QString CoreReplacementProposal::dumpText(int indent) const {
    return indentation(indent) + QStringLiteral("value: ") + dumpedOrNil(value);
}

void to_json(nlohmann::json &json, const CoreReplacementProposal &proposal) {
    json = nlohmann::json::object();
    encodeIfPresent(json, "value", proposal.value);
}

void decode(const Platform::JsonReader &reader, CoreReplacementProposal &proposal) {
    reader.object();
    proposal = CoreReplacementProposal(optionalMember<QString>(reader, QStringLiteral("value")));
}

}  // namespace OVCore
