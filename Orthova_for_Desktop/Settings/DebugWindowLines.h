#pragma once

#include "Orthova_for_Desktop/Languages/SupportedLanguageVariant.h"
#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/ActiveProposal.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orthova {

// One line of the inspector: a heading, a monospaced value, or a proposal with its dot
// (highlighted: the proposal card shows it).
struct InspectorLine {
    enum class Kind {
        heading,
        value,
        proposal,
        divider,
    };
    Kind kind = Kind::value;
    QString text;
    bool highlighted = false;

    friend bool operator==(const InspectorLine &, const InspectorLine &) = default;
};

// What the inspector shows, read from its neighbours at one moment.
struct InspectorFacts {
    std::optional<QString> applicationName;
    Checker::Status status;
    std::optional<qint64> userId;
    std::optional<QString> username;
    std::optional<Tracker::AnalyticsIdentifiers> analytics;
    // The view's copy of the focus; nothing until the first change after it appeared.
    std::optional<AXMonitor::Focus> focus;
    std::optional<SupportedLanguageVariant> language;
    QString textParts;
    ActiveProposal activeProposal;
    QList<CorrectionProposal> proposals;
};

// The application name and the status, with the counts for proposals.
QList<InspectorLine> inspectorSummaryLines(const InspectorFacts &facts);
// The sections shown while expanded: account, analytics, focused element, language, text
// parts, active item and the proposals, each followed by a divider.
QList<InspectorLine> inspectorDetailLines(const InspectorFacts &facts);

}  // namespace Orthova
