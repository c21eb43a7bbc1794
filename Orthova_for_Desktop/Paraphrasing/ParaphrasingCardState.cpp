#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingCardState.h"

#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/ThreadContext.h"

namespace Orthova {

namespace {
const Platform::Logger &cardStateLog() { return appLogger(u"ParaphrasingCardState"); }
}  // namespace

ParaphrasingCardStatus ParaphrasingCardStatus::unsupportedLanguage(QString languageName) {
    ParaphrasingCardStatus status(Case::unsupportedLanguage);
    status.m_languageName = std::move(languageName);
    return status;
}

ParaphrasingCardStatus ParaphrasingCardStatus::proposals(QList<ParaphrasingProposal> proposals) {
    ParaphrasingCardStatus status(Case::proposals);
    status.m_proposals = std::move(proposals);
    return status;
}

QString ParaphrasingCardStatus::debugDescription() const {
    switch (m_case) {
    case Case::unsupportedLanguage:
        return QStringLiteral("Language \"%1\" is not supported.").arg(m_languageName);
    case Case::proposals:
        return QStringLiteral("Proposals: %1)").arg(m_proposals.size());
    case Case::empty:
        return QStringLiteral("Empty");
    case Case::emptyForCurrentFilter:
        return QStringLiteral("Empty for current filter");
    case Case::loading:
        return QStringLiteral("Loading");
    }
    return {};
}

ParaphrasingCardState::ParaphrasingCardState(std::shared_ptr<SentenceRange> sentence, QObject *parent)
    : QObject(parent), m_sentenceRange(std::move(sentence)) {
    const std::shared_ptr<ParaphrasingController> controller = ParaphrasingController::shared();
    Platform::startOnMainActor([controller]() -> QCoro::Task<void> {
        controller->updateAvailableModes();
        co_return;
    });

    // Each delivers its current value at once, so the status is set before the constructor
    // returns; with this state as their context they end with it.
    controller->availableModes.subscribe(this, [this](const QList<ParaphrasingMode> &) { statusInputsChanged(); });
    ParaphrasingController *const watched = controller.get();
    controller->filterByMode.subscribe(
        this, [this, watched](const ParaphrasingMode &filter) { updateStatus(filter, watched->proposals.value()); });
    controller->proposals.subscribe(this, [this, watched](const ParaphrasingController::Proposals &proposals) {
        updateStatus(watched->filterByMode.value(), proposals);
    });
    AccountController::shared()->isPremium.subscribe(this, [this](bool) { statusInputsChanged(); });

    // Holds the controller and the sentence only: a state released mid-load still lets the
    // load reach the controller, and so the newer states.
    Platform::startOnMainActor([controller, sentence = m_sentenceRange]() -> QCoro::Task<void> {
        const SupportedLanguageVariant variant =
            Checker::shared()->language.value().value_or(SupportedLanguageVariant::en_us);
        controller->proposals.set(ParaphrasingController::Proposals::loading());
        Platform::startOnMainActor([controller, sentence, variant]() -> QCoro::Task<void> {
            co_await controller->loadProposals(sentence, LanguageDetector::DetectionResult::detected(variant));
        });
        co_return;
    });

    cardStateLog().info("%{public}s", "init(sentence:)");
}

ParaphrasingCardState::~ParaphrasingCardState() { cardStateLog().info("%{public}s", "deinit"); }

void ParaphrasingCardState::statusInputsChanged() {
    const std::shared_ptr<ParaphrasingController> controller = ParaphrasingController::shared();
    updateStatus(controller->filterByMode.value(), controller->proposals.value());
}

void ParaphrasingCardState::updateStatus(const ParaphrasingMode &filter,
                                         const ParaphrasingController::Proposals &proposals) {
    using ProposalsCase = ParaphrasingController::Proposals::Case;
    switch (proposals.state()) {
    case ProposalsCase::empty:
        if (status.value().value() != Status::Case::empty)
            setStatus(Status::empty());
        return;
    case ProposalsCase::loading:
        if (status.value().value() != Status::Case::loading)
            setStatus(Status::loading());
        return;
    case ProposalsCase::loaded:
        break;
    }

    const QList<ParaphrasingProposal> &loaded = *proposals.data();
    const bool showsAll = filter.id == ParaphrasingMode::all().id;
    QList<ParaphrasingProposal> selected;
    for (const ParaphrasingProposal &proposal : loaded)
        if (showsAll || proposal.mode.id == filter.id)
            selected.append(proposal);
    if (!selected.isEmpty())
        setStatus(Status::proposals(std::move(selected)));
    else if (!loaded.isEmpty())
        setStatus(Status::emptyForCurrentFilter());
    else
        setStatus(Status::empty());

    const bool isPremium = AccountController::shared()->isPremium.value();
    shouldShowPremiumFooter.set(!isPremium);
    // A turn later, and not at all once the state is gone.
    Platform::queueOn(this, [this, isPremium, filter] {
        shouldShowPremiumTeaser.set(
            premiumTeaserApplies(isPremium, filter, LanguageDetector::shared()->sourceLanguage.value()));
    });
}

bool ParaphrasingCardState::premiumTeaserApplies(bool isPremium, const ParaphrasingMode &mode,
                                                 const LanguageDetector::DetectionResult &sourceLanguage) {
    if (sourceLanguage.value != LanguageDetector::DetectionResult::Case::variant || !sourceLanguage.variant)
        return false;
    if (isPremium || mode.supportedLanguages.isAll())
        return false;
    const std::optional<OVCore::ParaphrasingLanguage> language = paraphrasingLanguage(*sourceLanguage.variant);
    return language && mode.supportedLanguages.requiresPremium(*language);
}

void ParaphrasingCardState::setStatus(Status value) {
    const QString description = value.debugDescription();
    status.set(std::move(value));
    cardStateLog().debug("ParaphrasingCardState.status updated: %{public}s", description);
}

}  // namespace Orthova

#include "moc_ParaphrasingCardState.cpp"
