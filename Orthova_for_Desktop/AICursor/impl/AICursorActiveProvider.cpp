#include "Orthova_for_Desktop/AICursor/impl/AICursorActiveProvider.h"

#include "Orthova_for_Desktop/AICursor/impl/AICursorAnchor.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorCore.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorLog.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorSubmissionID.h"
#include "Orthova_for_Desktop/AICursor/impl/FocusChangeTrigger.h"
#include "Orthova_for_Desktop/AICursor/impl/OfferSnapshot.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/SelectionMonitor.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QStringList>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace Orthova {

using namespace Platform;

namespace {
const Logger &activeProviderLog() { return aiCursorLogger(u"AICursorActiveProvider"); }

QString kindText(std::optional<AICursorProviderKind> kind) { return kind ? kind->rawValue() : QStringLiteral("nil"); }

QString rangeText(const std::optional<TextRange> &range) {
    return range ? range->description() : QStringLiteral("nil");
}

// The provider's type, as an optional object prints it.
QString providerDescription(const AICursorContentProvider *provider) {
    if (!provider)
        return QStringLiteral("nil");
    const char *mangled = typeid(*provider).name();
    int status = 0;
    char *demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString name = QString::fromUtf8(status == 0 && demangled ? demangled : mangled);
    std::free(demangled);
    return QStringLiteral("Optional(%1)").arg(name);
}
}  // namespace

AICursorActiveProvider::AICursorActiveProvider(AICursorCore &cursor) : m_cursor(cursor) {
    m_throttle.scheduleFrames([this] { selectProvider(); });

    const auto tick = [this] { m_throttle.recordTick(); };
    onFocusChange(this, tick);
    const auto tickLater = [this, tick] { queueOn(this, tick); };
    connect(SelectionMonitor::shared().get(), &SelectionMonitor::changed, this, tickLater);
    ProposalCardState::shared()->activeProposal.subscribe(
        this,
        [this, tick](const ActiveProposal &proposal) {
            if (m_lastActiveProposal && *m_lastActiveProposal == proposal)
                return;
            m_lastActiveProposal = proposal;
            tick();
        },
        Delivery::Queued);
    connect(&m_cursor, &AICursorCore::willChange, this, tickLater);
    Checker::shared()->status.subscribe(
        this, [tick](const Checker::Status &) { tick(); }, Delivery::Queued);

    const std::shared_ptr<UserEventHandler> events = UserEventHandler::shared();
    connect(events.get(), &UserEventHandler::onClickEvent, this, [this] { markRoleFulfilled(); });
    connect(events.get(), &UserEventHandler::onKeyboardCommandEvent, this, [this] { markRoleFulfilled(); });

    m_throttle.recordTick();
}

std::optional<AICursorProviderKind> AICursorActiveProvider::currentID() const {
    return m_activeProvider ? std::optional(m_activeProvider->id()) : std::nullopt;
}

void AICursorActiveProvider::selectProvider() {
    QList<AICursorSessionRule::ProviderFact> facts;
    for (const std::shared_ptr<AICursorContentProvider> &provider : m_cursor.providers())
        facts.append({provider->id(), provider->isVisible(), provider->sessionRange()});
    const std::optional<AICursorProviderKind> current = currentID();
    const std::shared_ptr<SelectionMonitor> selection = SelectionMonitor::shared();
    const AICursorSessionRule::Decision decision =
        AICursorSessionRule::decide(facts, current, m_appliedDecision, selection->range(), selection->isSettled(),
                                    isCheckingFinished(Checker::shared()->status.value()));

    std::optional<AICursorProviderKind> offer;
    QStringList visible;
    for (const AICursorSessionRule::ProviderFact &fact : facts) {
        if (!fact.isVisible)
            continue;
        visible.append(fact.id.rawValue());
        if (!offer)
            offer = fact.id;
    }
    if (offer != current)
        activeProviderLog().debug(
            "selectProvider visible=[%{public}s] active=%{public}s offer=%{public}s "
            "kept=%{public}s hold=%{bool}d lockedRange=%{public}s",
            visible.join(u", "), kindText(current), kindText(offer), kindText(decision.activeID), decision.isHold,
            rangeText(decision.lockedRange));
    apply(decision);
}

void AICursorActiveProvider::apply(const AICursorSessionRule::Decision &decision) {
    const std::optional<AICursorProviderKind> previousID = currentID();
    const std::optional<TextRange> previousRange = m_appliedDecision.lockedRange;
    const bool sameID = decision.activeID == previousID;
    const bool sameRange = decision.lockedRange == previousRange;
    if (!sameID) {
        if (m_activeProvider)
            m_activeProvider->deactivate();
        m_activeProvider.reset();
        for (const std::shared_ptr<AICursorContentProvider> &provider : m_cursor.providers()) {
            if (decision.activeID == provider->id()) {
                m_activeProvider = provider;
                break;
            }
        }
        if (m_activeProvider)
            m_activeProvider->activate();
        renewAICursorSubmissionID();
        activeProviderLog().info("🔀 Selected provider: %{public}s", providerDescription(m_activeProvider.get()));
        m_cursor.activeProviderChanged(m_activeProvider != nullptr);
    }
    m_appliedDecision = decision;
    const bool fresh = AICursorSessionRule::isFreshShow(previousID, previousRange, decision);
    const bool fulfilled = m_isRoleFulfilled && m_activeProvider && !fresh;
    if (fulfilled != m_isRoleFulfilled) {
        m_isRoleFulfilled = fulfilled;
        Q_EMIT m_cursor.willChange();
    }
    if (!(sameID && sameRange) && m_activeProvider)
        m_activeProvider->anchor().throttle().recordTick();
}

void AICursorActiveProvider::markRoleFulfilled() {
    if (!m_activeProvider || m_isRoleFulfilled)
        return;
    if (!m_activeProvider->isVisible() && !m_appliedDecision.isHold)
        return;
    m_isRoleFulfilled = true;
    Q_EMIT m_cursor.willChange();
}

bool AICursorActiveProvider::setRoleFulfilled(bool fulfilled) {
    if (fulfilled == m_isRoleFulfilled)
        return false;
    m_isRoleFulfilled = fulfilled;
    return true;
}

}  // namespace Orthova

#include "moc_AICursorActiveProvider.cpp"
