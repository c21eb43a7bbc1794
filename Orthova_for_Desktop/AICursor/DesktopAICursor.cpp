#include "Orthova_for_Desktop/AICursor/DesktopAICursor.h"

#include "Orthova_for_Desktop/AICursor/impl/AICursorAnchor.h"
#include "Orthova_for_Desktop/AICursor/impl/FocusChangeTrigger.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/OverlayToolbox.h"
#include "Orthova_for_Desktop/Seams/SelectionMonitor.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Platform/Tasks/ThreadContext.h"

namespace Orthova {

using namespace Platform;

const QSet<SupportedLanguageVariant> &DesktopAICursor::languages() {
    static const QSet<SupportedLanguageVariant> languages = [] {
        QSet<SupportedLanguageVariant> made;
        for (const char *code :
             {"de-DE", "de-AT", "de-CH", "en-US", "en-AU", "en-CA", "en-GB", "en-NZ", "en-ZA", "es", "nl", "pt-BR"})
            made.insert(*SupportedLanguageVariant::fromRawValue(QString::fromLatin1(code)));
        return made;
    }();
    return languages;
}

DesktopAICursor::DesktopAICursor(Neighbours neighbours, ProviderFactory providerFactory)
    : m_neighbours(std::move(neighbours)), m_providerFactory(std::move(providerFactory)) {}

DesktopAICursor::~DesktopAICursor() = default;

void DesktopAICursor::start() {
    if (m_started)
        return;
    m_started = true;
    m_eligibilityThrottle.scheduleFrames([this] { updateEligibility(); });

    const auto tick = [this] { m_eligibilityThrottle.recordTick(); };
    const std::shared_ptr<AXMonitor> &monitor = m_neighbours.monitor;
    onFocusChange(this, tick);
    monitor->isIgnoredAppFocused.subscribe(
        this, [tick](bool) { tick(); }, Delivery::Queued);
    const std::shared_ptr<UserEventHandler> &events = m_neighbours.userEvents;
    events->isDraggingWindow.subscribe(
        this, [tick](bool) { tick(); }, Delivery::Queued);
    events->isScrolling.subscribe(
        this, [tick](bool) { tick(); }, Delivery::Queued);
    connect(SelectionMonitor::shared().get(), &SelectionMonitor::changed, this, [this, tick] { queueOn(this, tick); });
    monitor->selectedRange.subscribe(
        this, [tick](const std::optional<TextRange> &) { tick(); }, Delivery::Queued);
    const std::shared_ptr<Checker> &checker = m_neighbours.checker;
    checker->language.subscribe(
        this, [tick](const std::optional<SupportedLanguageVariant> &) { tick(); }, Delivery::Queued);
    checker->sentenceRanges().subscribe(
        this,
        [this, tick](const SentenceRangeList &sentences) {
            if (m_lastSentenceCount == sentences.size())
                return;
            m_lastSentenceCount = sentences.size();
            tick();
        },
        Delivery::Queued);

    connect(this, &DesktopAICursor::willChange, this, [this] { content().throttle().recordTick(); });
    content();
}

const DesktopAICursor::Providers &DesktopAICursor::providers() {
    if (!m_providers)
        m_providers = m_providerFactory ? m_providerFactory(*this) : Providers();
    return *m_providers;
}

AICursorActiveProvider &DesktopAICursor::content() {
    if (!m_content)
        m_content = std::make_unique<AICursorActiveProvider>(*this);
    return *m_content;
}

bool DesktopAICursor::passesEligibilityGate() const {
    const std::shared_ptr<AppGroupDefaults> defaults = AppGroupDefaults::shared();
    if (!defaults->hasAICursorEnabled() || defaults->serverType() != u"cloud")
        return false;
    const std::shared_ptr<Checker> &checker = m_neighbours.checker;
    if (checker->checkingPauseState.value().value != CheckingPauseState::Case::notPaused)
        return false;
    const std::optional<AXMonitor::Focus> focus = m_neighbours.monitor->focus.value();
    if (!focus || !defaults->enabledAppList().contains(focus->app.appInfo))
        return false;
    const std::optional<SupportedLanguageVariant> language = checker->language.value();
    return language && languages().contains(*language);
}

void DesktopAICursor::updateEligibility() {
    const std::shared_ptr<AXMonitor> &monitor = m_neighbours.monitor;
    const std::optional<AXMonitor::Focus> focus = monitor->focus.value();
    bool eligible = passesEligibilityGate() && focus && !AppInfo::neverEnabled().contains(focus->app.appInfo) &&
                    focus->app.appInfo.bundleID != u"md.obsidian" && !monitor->isIgnoredAppFocused.value();
    if (eligible) {
        const std::shared_ptr<UserEventHandler> &events = m_neighbours.userEvents;
        eligible = !events->isDraggingWindow.value() && !events->isScrolling.value();
    }
    if (eligible == m_isEligible)
        return;
    Q_EMIT willChange();
    m_isEligible = eligible;
    content().throttle().recordTick();
}

bool DesktopAICursor::isOfferShowing() const {
    if (!m_content || m_content->isRoleFulfilled())
        return false;
    const std::shared_ptr<AICursorContentProvider> &active = m_content->activeProvider();
    return (active && active->isVisible()) || m_content->appliedDecision().isHold;
}

std::optional<AICursorProviderKind> DesktopAICursor::activeProviderKind() const {
    if (!m_content || !m_content->activeProvider())
        return std::nullopt;
    return m_content->activeProvider()->id();
}

bool DesktopAICursor::isActiveProviderPresentable() const {
    if (!m_content || !m_content->activeProvider())
        return false;
    if (m_neighbours.toolbox->isOpen.value())
        return true;
    return isOfferShowing() && m_content->activeProvider()->anchor().position().has_value();
}

std::optional<CSM::CSMRect> DesktopAICursor::activeAnchor() const {
    // The overlay's first position request starts the cursor.
    auto &self = const_cast<DesktopAICursor &>(*this);
    self.start();
    const std::shared_ptr<AICursorContentProvider> &active = self.content().activeProvider();
    return active ? active->anchor().position() : std::nullopt;
}

AICursorContentProvider *DesktopAICursor::activeContentProvider() { return content().activeProvider().get(); }

std::optional<TextRange> DesktopAICursor::lockedRange() { return content().appliedDecision().lockedRange; }

void DesktopAICursor::activeProviderChanged(bool hasActive) { hasActiveProvider.set(hasActive); }

}  // namespace Orthova

#include "moc_DesktopAICursor.cpp"
