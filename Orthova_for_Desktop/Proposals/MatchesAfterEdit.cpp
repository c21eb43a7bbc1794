#include "Orthova_for_Desktop/Proposals/MatchesAfterEdit.h"

namespace Orthova {

QList<OVCore::TextError> matchesAfterEdit(const QList<OVCore::TextError> &matches, Platform::TextRange replaced,
                                          std::int64_t insertedLength) {
    const std::int64_t editEnd = replaced.location + replaced.length;
    const std::int64_t lengthChange = insertedLength - replaced.length;
    QList<OVCore::TextError> kept;
    for (OVCore::TextError match : matches) {
        if (match.start + match.length < replaced.location) {
            kept.append(std::move(match));
        } else if (match.start > editEnd) {
            match.start += lengthChange;
            match.end += lengthChange;
            kept.append(std::move(match));
        }
    }
    return kept;
}

}  // namespace Orthova
