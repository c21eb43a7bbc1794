#include "Orthova_for_Desktop/Checker/CheckTextFieldConfig.h"
#include "Orthova_for_Desktop/Checker/DesktopChecker.h"
#include "Orthova_for_Desktop/Services/AXMonitor.h"
#include "Orthova_for_Desktop/Services/CoreToolStatus.h"
#include "Orthova_for_Desktop/Services/OVCoreTextFields.h"
#include "Orthova_for_Desktop/Services/ParaphraserClient.h"
#include "Orthova_for_Desktop/Services/Tracker.h"
#include "Orthova_for_Desktop/Settings/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Settings/PreferenceKey.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Tasks/JSActor.h"

namespace Orthova {

using OVCore::TextFieldError;
using OVCore::TextFieldErrorCategory;

namespace {
const Platform::Logger &checkerParaphrasingLog() { return appLogger(u"Checker"); }

// The engine's rephrasings of the text, from the field the configuration names; nothing when
// the engine makes no field.
QCoro::Task<std::optional<OVCore::ParaphrasingProposalResult>> engineRephrasings(OVCore::TextFieldConfig config,
                                                                                 QString text,
                                                                                 Platform::CancellationToken token) {
    co_return co_await Platform::JSActor::shared()->run(
        [&]() -> QCoro::Task<std::optional<OVCore::ParaphrasingProposalResult>> {
            const std::shared_ptr<OVCore::TextField> field = co_await OVCoreTextFields::shared()->textField(config);
            if (!field)
                co_return std::nullopt;
            co_return co_await field->getRephrasings(text, true, token);
        });
}

// The mode of an engine label: its part before the first "-", else general.
ParaphrasingMode modeOfLabel(const QString &label) {
    return ParaphrasingMode::fromRawValue(label.section(QLatin1Char('-'), 0, 0)).value_or(ParaphrasingMode::general());
}
}  // namespace

QCoro::Task<QList<ParaphrasingProposal>> DesktopChecker::getParaphrasingProposals(SentenceRange sentence,
                                                                                  QString bundleID,
                                                                                  Platform::CancellationToken token) {
    Q_UNUSED(bundleID);
    const std::optional<QString> text = co_await this->text(sentence);
    if (!text)
        co_return {};
    const std::optional<AXMonitor::Focus> focus = m_neighbours.monitor->focus.value();
    if (!focus || !focus->textFieldIdentifier)
        co_return {};
    const OVCore::TextFieldConfig config =
        checkTextFieldConfig(*focus->textFieldIdentifier, AppGroupDefaults::apiBaseURL(), *AppGroupDefaults::shared());

    std::optional<OVCore::ParaphrasingProposalResult> answer;
    try {
        answer = co_await engineRephrasings(config, *text, token);
    } catch (const TextFieldError &error) {
        if (error.category() == TextFieldErrorCategory::connectionError)
            checkerParaphrasingLog().error("🖍️ getParaphrasingProposals > connection errors: %@",
                                           error.description());
        else if (error.category() != TextFieldErrorCategory::cancelled)
            Tracker::shared()->reportAndLogError(error, QStringLiteral("getParaphrasingProposals"));
        co_return {};
    } catch (const std::exception &error) {
        Tracker::shared()->reportAndLogError(error, QStringLiteral("getParaphrasingProposals"));
        co_return {};
    }
    if (!answer || token.isCancelled())
        co_return {};

    const QUuid submissionId = QUuid::createUuid();
    QList<ParaphrasingProposal> proposals;
    for (const OVCore::ParaphrasingProposalObject &rephrasing : answer->rephrases)
        proposals.append(ParaphrasingProposal{.id = rephrasing.uuid,
                                              .mode = modeOfLabel(rephrasing.label),
                                              .proposal = rephrasing.text,
                                              .text = *text,
                                              .submissionId = submissionId});
    co_return proposals;
}

QCoro::Task<ParaphrasingProposal> DesktopChecker::getParaphrasingProposal(QString text,
                                                                          SupportedLanguageVariant language,
                                                                          ParaphrasingMode mode, QString activeApp,
                                                                          std::optional<QUuid> submissionID) {
    Q_UNUSED(activeApp);
    const std::optional<AXMonitor::Focus> focus = m_neighbours.monitor->focus.value();
    if (!focus || !focus->textFieldIdentifier) {
        checkerParaphrasingLog().error("❌🖍️ %s > no instance ID for focus element > set status Done",
                                       "getParaphrasingProposal(text:language:mode:activeApp:submissionID:)");
        throw CoreToolsError::undefinedFocusElement(QStringLiteral("no instance ID for focus element"));
    }
    const bool isPremium = AppGroupDefaults::shared()->defaults().boolForKey(PreferenceKey::hasPremiumSubscription);
    std::optional<QString> answer;
    try {
        answer = co_await ParaphraserClient::shared()->paraphrase(text, mode, language, isPremium, {});
    } catch (const std::exception &) {
        checkerParaphrasingLog().error("❌🖍️ Failed to get paraphrasing proposals\n\t- text: %{private}s", text);
        throw;
    }
    if (!answer || answer->isEmpty())
        throw CoreToolsError::of(CoreToolsError::Kind::emptyResult);
    co_return ParaphrasingProposal{.id = QUuid::createUuid(),
                                   .mode = std::move(mode),
                                   .proposal = *answer,
                                   .text = std::move(text),
                                   .submissionId = submissionID};
}

}  // namespace Orthova
