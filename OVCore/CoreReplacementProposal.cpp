#include "OVCore/CoreReplacementProposal.h"

#include "OVCore/impl/Coding.h"
#include "OVCore/impl/DumpText.h"

#include <QRandomGenerator>

#include <array>

namespace OVCore {

using namespace detail;

namespace {
// A random (version 4) UUID from the process's seeded generator. QUuid::createUuid asks the
// system's generator each time, which cost a tenth of the engine thread's time for a check.
QUuid randomReplacementIdentifier() {
    std::array<quint32, 4> words{};
    QRandomGenerator::global()->fillRange(words.data(), qsizetype(words.size()));
    QByteArray bytes(reinterpret_cast<const char *>(words.data()), qsizetype(sizeof words));
    bytes[6] = char((bytes[6] & 0x0F) | 0x40);
    bytes[8] = char((bytes[8] & 0x3F) | 0x80);
    return QUuid::fromRfc4122(bytes);
}
}  // namespace

CoreReplacementProposal::CoreReplacementProposal(std::optional<QString> value)
    : value(std::move(value)), m_identifier(randomReplacementIdentifier()) {}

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
