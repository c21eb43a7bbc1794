#include "Orthova_for_Desktop/Seams/Checker.h"

#include "Orthova_for_Desktop/Proposals/RuleType.h"

namespace Orthova {

Checker::ProposalCounts Checker::ProposalCounts::of(const QList<OVCore::TextError> &matches) {
    ProposalCounts counts;
    for (const OVCore::TextError &match : matches)
        counts.add(match);
    return counts;
}

void Checker::ProposalCounts::add(const OVCore::TextError &match) {
    switch (RuleType(match).value()) {
    case RuleType::style:
        ++style;
        break;
    case RuleType::punctuation:
        ++punctuation;
        break;
    case RuleType::grammar:
        ++grammar;
        break;
    case RuleType::recommendation:
        ++recommendations;
        break;
    case RuleType::spelling:
    case RuleType::picky:
    case RuleType::paraphrase:
        ++other;
        break;
    }
}

QString Checker::ProposalCounts::description() const {
    return QStringLiteral("%1 (style %2, punctuation %3, grammar %4, recommendations %5, other %6)")
        .arg(total())
        .arg(style)
        .arg(punctuation)
        .arg(grammar)
        .arg(recommendations)
        .arg(other);
}

Checker::Status Checker::Status::proposals(ProposalCounts available, ProposalCounts paywalled) {
    Status status(Case::proposals);
    status.available = available;
    status.paywalled = paywalled;
    return status;
}

Checker::Status Checker::Status::error(OVCore::TextFieldError error) {
    Status status(Case::error);
    status.textFieldError = std::move(error);
    return status;
}

bool operator==(const Checker::Status &lhs, const Checker::Status &rhs) {
    if (lhs.value != rhs.value)
        return false;
    switch (lhs.value) {
    case Checker::Status::Case::proposals:
        return lhs.available == rhs.available && lhs.paywalled == rhs.paywalled;
    case Checker::Status::Case::error:
        return lhs.textFieldError == rhs.textFieldError;
    default:
        return true;
    }
}

QString Checker::Status::description() const {
    switch (value) {
    case Case::proposals:
        return QStringLiteral("Matches");
    case Case::error:
        return QStringLiteral("Error: ") + (textFieldError ? textFieldError->description() : QString());
    case Case::checking:
        return QStringLiteral("Checking");
    case Case::sentenceSplittingDone:
        return QStringLiteral("Sentence Splitting Done, still Checking");
    case Case::blocked:
        return QStringLiteral("Blocked");
    case Case::appDisabled:
        return QStringLiteral("Disabled");
    case Case::done:
        return QStringLiteral("Done");
    }
    return {};
}

}  // namespace Orthova
