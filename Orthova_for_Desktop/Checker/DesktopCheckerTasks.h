#pragma once

#include "ContentParser/AXContentParser.h"
#include "ContentParser/ParserKind.h"
#include "Orthova_for_Desktop/Services/CheckerTasks.h"
#include "Platform/Tasks/Cancellation.h"

#include <QUrl>

#include <map>
#include <memory>

namespace Orthova {

class Checker;

// Runs the checks and position updates of the shared checker, at most one of each: a new
// request cancels the one before. Main actor.
class DesktopCheckerTasks final : public CheckerTasks {
public:
    // The account's token goes to cloudAddress, the checking server unless "serverType" names
    // another.
    explicit DesktopCheckerTasks(QUrl cloudAddress);
    ~DesktopCheckerTasks() override;

    QCoro::Task<void> checkText(std::optional<QString> activeAppID, bool sendToServer,
                                std::function<void()> completion = {}) override;
    QCoro::Task<void> checkAfterWrite(QString activeAppID, QList<OVCore::TextError> written) override;
    void cancelCheck() override;
    QCoro::Task<void> recalculateProposalPositions(std::optional<QString> activeAppID) override;

    // Wait before the engine is asked, so that typing settles; it counts from the read of the
    // host's text.
    static constexpr std::chrono::milliseconds engineDelay{500};
    // A host that did not answer in time is read again this long after, as often as this, while
    // what it showed stays.
    static constexpr std::chrono::milliseconds busyHostRetryInterval{2000};
    static constexpr int busyHostRetries = 15;

private:
    QCoro::Task<void> check(bool sendToServer, Platform::CancellationToken token, std::function<void()> completion);
    QCoro::Task<void> updatePositions(QString appID, Platform::CancellationToken token);
    ContentParser::AXContentParser &parser(ContentParser::ParserKind kind, Checker &checker);
    // The focused element as parsed: Word documents already parsed get only the edited page
    // parsed again.
    ContentParser::ParsedTree parse(ContentParser::ParserKind kind, Checker &checker, const QString &bundleID,
                                    const Platform::AXUIElement &element, const QString &textFieldIdentifier,
                                    const Platform::CancellationToken &token);

    QUrl m_cloudAddress;
    Platform::CancellationSource m_check;
    Platform::CancellationSource m_positions;
    std::map<ContentParser::ParserKind, std::unique_ptr<ContentParser::AXContentParser>> m_parsers;
    // Application and text field of the checker's parsed tree.
    std::optional<std::pair<QString, QString>> m_parsedField;
};

}  // namespace Orthova
