#include "Orthova_for_Desktop/MenuBar/MBAppCardView.h"

#include "Orthova_for_Desktop/AXMonitoring/ApplicationText.h"
#include "Orthova_for_Desktop/AXMonitoring/FocusedFieldLanguage.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/LiveAppList.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/MenuBar/MBAppCardHeaderView.h"
#include "Orthova_for_Desktop/MenuBar/MBSwitchRowView.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarCardBackground.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarDivider.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CheckerTasks.h"
#include "Orthova_for_Desktop/Seams/EditorAssistantController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/UIKit/LanguagePickerView.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QVBoxLayout>

namespace Orthova {

using namespace std::chrono_literals;

namespace {
const Platform::Logger &appCardLog() { return appLogger(u"MBAppCardView"); }

constexpr int appCardSpacing = 8;
constexpr auto appCardSidebarDelay = 500ms;

// Whether the application in front, when it is the card's, shows its text to this program.
bool frontApplicationShowsItsText(const AXMonitor &monitor, const AppInfo &app) {
    const std::optional<AXMonitor::Focus> focus = monitor.focus.value();
    return !focus || focus->app.appInfo.bundleID != app.bundleID || showsItsText(focus->app.runningApp);
}

// The card's application as the user knows it: the program in front when it is one of the
// application's (KWrite, not the first installed of the desktops' editors), else its own name.
QString shownName(const AXMonitor &monitor, const AppInfo &app) {
    const std::optional<AXMonitor::Focus> focus = monitor.focus.value();
    if (focus && focus->app.appInfo.bundleID == app.bundleID)
        if (const std::optional<QString> &name = focus->app.runningApp.localizedName(); name && !name->isEmpty())
            return *name;
    return app.localizedName();
}

// A divider above the widget, both hidden or shown together.
QWidget *appCardGroupBelowDivider(QWidget *content) {
    auto *group = new QWidget;
    auto *column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(appCardSpacing);
    column->addWidget(menuBarDivider());
    column->addWidget(content);
    return group;
}
}  // namespace

MBAppCardView::MBAppCardView(AppInfo app, PopoverCardNeighbours neighbours, std::function<void()> closeMenubarPopover,
                             QWidget *parent)
    : QWidget(parent),
      m_app(std::move(app)),
      m_neighbours(std::move(neighbours)),
      m_closeMenubarPopover(std::move(closeMenubarPopover)),
      m_enabledApps(new EnabledApps(*AppGroupDefaults::shared(), this)) {
    setObjectName(QStringLiteral("MBAppCardView"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(appCardSpacing);

    m_header = new MBAppCardHeaderView(m_app, shownName(*m_neighbours.monitor, m_app),
                                       frontApplicationShowsItsText(*m_neighbours.monitor, m_app));
    column->addWidget(m_header);
    column->addWidget(menuBarDivider());

    Binding<bool> isOn([this] { return isAppEnabled(); }, [this](const bool &enabled) { setAppEnabled(enabled); },
                       [this](QObject *context, std::function<void()> changed) {
                           return m_enabledApps->allEnabled.subscribe(context,
                                                                      [changed](const QList<AppInfo> &) { changed(); });
                       });
    m_switchRow = new MBSwitchRowView(Images::iconCheck(),
                                      switchTitle(LocalizedText::MenuBarPopoverSectionActiveApplicationToggleChecking(),
                                                  *m_neighbours.monitor, m_app),
                                      std::nullopt, false, std::move(isOn));
    column->addWidget(m_switchRow);

    const std::shared_ptr<Checker> &checker = m_neighbours.checker;
    Binding<SupportedLanguageVariant> selectedLanguage(
        [] { return getSelectedLanguage(); },
        [this](const SupportedLanguageVariant &variant) {
            const std::optional<AXMonitor::Focus> focus = m_neighbours.monitor->focus.value();
            changeLanguage(variant, focus ? focus->textFieldIdentifier : std::nullopt);
        },
        [checker](QObject *context, std::function<void()> changed) {
            return checker->language.subscribe(context, [changed](const auto &) { changed(); });
        });
    m_languagePicker =
        new LanguagePickerView(std::move(selectedLanguage), Binding<bool>::to(checker->isLanguageForced), true);
    m_languageGroup = appCardGroupBelowDivider(m_languagePicker);
    column->addWidget(m_languageGroup);

    m_sidebarButton = new KitButton(SecondaryButton{.size = ButtonSize::standard, .theme = ButtonTheme::brand},
                                    LocalizedText::MenuBarPopoverSectionOpenSidebarButton());
    m_sidebarButton->setObjectName(QStringLiteral("ShowSidebarButton"));
    m_sidebarButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_sidebarButton, &QAbstractButton::clicked, this, [this] { openSidebar(); });
    m_sidebarGroup = appCardGroupBelowDivider(m_sidebarButton);
    column->addWidget(m_sidebarGroup);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(menuBarCardBackground(content));

    m_enabledApps->allEnabled.subscribe(this, [this](const QList<AppInfo> &) { refreshConditionalRows(); });
    // The card stays while its application does: started again, it may show its text now, and
    // another of its programs may have come to the front.
    m_neighbours.monitor->focus.subscribe(this, [this](const std::optional<AXMonitor::Focus> &) {
        m_header->setShowsText(frontApplicationShowsItsText(*m_neighbours.monitor, m_app));
        m_header->nameLabel()->setText(shownName(*m_neighbours.monitor, m_app));
        m_switchRow->setTitle(switchTitle(LocalizedText::MenuBarPopoverSectionActiveApplicationToggleChecking(),
                                          *m_neighbours.monitor, m_app));
    });
    connect(&AppGroupDefaults::shared()->defaults(), &Platform::UserDefaults::valueChanged, this,
            [this](const QString &key) {
                if (key == PreferenceKey::serverType || key == PreferenceKey::enabledApps)
                    refreshConditionalRows();
            });
    refreshConditionalRows();
}

MBAppCardView::~MBAppCardView() = default;

QString MBAppCardView::switchTitle(const QString &text, const AXMonitor &monitor, const AppInfo &app) {
    return replacingPlaceholder(text, shownName(monitor, app));
}

bool MBAppCardView::showsLanguagePicker() const { return !m_languageGroup->isHidden(); }

bool MBAppCardView::showsSidebarButton() const { return !m_sidebarGroup->isHidden(); }

void MBAppCardView::refreshConditionalRows() {
    const std::shared_ptr<AppGroupDefaults> defaults = AppGroupDefaults::shared();
    // The stored list, not the card's own copy: the settings window may have changed it.
    m_languageGroup->setHidden(!defaults->enabledAppList().contains(m_app));
    const QString serverType = defaults->serverType();
    m_sidebarGroup->setHidden(serverType == QLatin1String("local") || serverType == QLatin1String("other"));
}

bool MBAppCardView::isAppEnabled() const { return m_enabledApps->allEnabled.value().contains(m_app); }

void MBAppCardView::setAppEnabled(bool enabled) {
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::toggled_app, TrackerContext::menu_bar_popover, false,
                                           Tracker::EventType::user, m_app.bundleID, {},
                                           {{QStringLiteral("value"), enabled}});
    m_enabledApps->update(m_app.bundleID, enabled);
    if (!enabled) {
        const std::shared_ptr<Checker> &checker = m_neighbours.checker;
        checker->resetProposals();
        checker->status.set(Checker::Status::Case::appDisabled);
        return;
    }
    Platform::startOnMainActor([bundleID = m_app.bundleID]() -> QCoro::Task<void> {
        co_await CheckerTasks::shared()->checkText(bundleID, true);
    });
}

SupportedLanguageVariant MBAppCardView::getSelectedLanguage() { return selectedCheckingLanguage(appCardLog()); }

void MBAppCardView::changeLanguage(SupportedLanguageVariant variant, std::optional<QString> textFieldInstanceID) {
    appCardLog().debug("🏁 %s to %s on TextField instance %s", "changeLanguage(to:textFieldInstanceID:)",
                       variant.localizedName(), textFieldInstanceID.value_or(QStringLiteral("nil")));
    changeFocusedFieldLanguage(variant, std::move(textFieldInstanceID), appCardLog());
}

void MBAppCardView::openSidebar(Platform::CancellationToken cancellation) {
    Platform::startOnMainActor([close = m_closeMenubarPopover, cancellation]() -> QCoro::Task<void> {
        if (close)
            close();
        co_await Platform::pauseFor(appCardSidebarDelay, cancellation);
        if (cancellation.isCancelled())
            co_return;
        co_await EditorAssistantController::shared()->showAssistant(EditorAssistantOpenSource::menuBar);
    });
}

}  // namespace Orthova
