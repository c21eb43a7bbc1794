#include "Orthova_for_Desktop/Settings/DebugWindowLines.h"

namespace Orthova {

namespace {
const QString none = QStringLiteral("None");

InspectorLine heading(const QString &text) { return {InspectorLine::Kind::heading, text}; }
InspectorLine value(const QString &text) { return {InspectorLine::Kind::value, text}; }
InspectorLine divider() { return {InspectorLine::Kind::divider, QString()}; }
QString orNone(const std::optional<QString> &text) { return text.value_or(none); }
}  // namespace

QList<InspectorLine> inspectorSummaryLines(const InspectorFacts &facts) {
    QList<InspectorLine> lines{heading(QStringLiteral("Active Application")), value(orNone(facts.applicationName)),
                               heading(QStringLiteral("Status")), value(facts.status.description())};
    if (facts.status.value == Checker::Status::Case::proposals) {
        lines.append(value(QStringLiteral("Regular: ") + facts.status.available.description()));
        lines.append(value(QStringLiteral("Premium: ") + QString::number(facts.status.paywalled.total())));
    }
    return lines;
}

QList<InspectorLine> inspectorDetailLines(const InspectorFacts &facts) {
    QList<InspectorLine> lines;
    lines << heading(QStringLiteral("Active User"))
          << value(QStringLiteral("ID: ") + (facts.userId ? QString::number(*facts.userId) : none))
          << value(QStringLiteral("Name: ") + orNone(facts.username)) << divider();

    const std::optional<Tracker::AnalyticsIdentifiers> &analytics = facts.analytics;
    const std::optional<QString> deviceId =
        analytics && !analytics->deviceId.isEmpty() ? std::optional(analytics->deviceId) : std::nullopt;
    lines << heading(QStringLiteral("Amplitude"))
          << value(QStringLiteral("User: ") + orNone(analytics ? analytics->userId : std::nullopt))
          << value(QStringLiteral("Device: ") + orNone(deviceId))
          << value(QStringLiteral("Session: ") + (analytics ? QString::number(analytics->sessionId) : none))
          << divider();

    const std::optional<AXMonitor::Focus> &focus = facts.focus;
    lines << heading(QStringLiteral("Focused UI Element"))
          << value(QStringLiteral("ID: ") + orNone(focus ? focus->id : std::nullopt))
          << value(QStringLiteral("Supports Checking: ") +
                   (focus && focus->supportsChecking ? QStringLiteral("True") : QStringLiteral("False")))
          << value(QStringLiteral("Role: ") + orNone(focus ? focus->role : std::nullopt)) << divider();

    lines << heading(QStringLiteral("Language"))
          << value(facts.language ? facts.language->localizedName() : QStringLiteral("Not set")) << divider();
    lines << heading(QStringLiteral("Text Parts")) << value(facts.textParts) << divider();
    lines << heading(QStringLiteral("Active Item")) << value(facts.activeProposal.description()) << divider();

    lines << heading(QStringLiteral("Correction Proposals"));
    for (const CorrectionProposal &proposal : facts.proposals)
        lines << InspectorLine{InspectorLine::Kind::proposal, proposal.description(),
                               facts.activeProposal.showsCorrection(proposal)};
    lines << divider();
    return lines;
}

}  // namespace Orthova
