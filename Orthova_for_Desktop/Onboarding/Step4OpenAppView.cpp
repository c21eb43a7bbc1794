#include "Orthova_for_Desktop/Onboarding/Step4OpenAppView.h"

#include "Orthova_for_Desktop/AppGroup/LiveAppList.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarDivider.h"
#include "Orthova_for_Desktop/Onboarding/ConfettiController.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingOpenAppListItem.h"
#include "Orthova_for_Desktop/Onboarding/impl/OnboardingHeader.h"
#include "Orthova_for_Desktop/Seams/Alerts.h"
#include "Orthova_for_Desktop/Seams/SettingsController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Platform/Configuration/TestingEnvironment.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Workspace/Workspace.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace Orthova {

namespace {
// The rounded, outlined box the rows stand in.
class OpenAppBox final : public QWidget {
public:
    explicit OpenAppBox(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        painter.fillPath(shape, Assets::color(QStringLiteral("color-bgnd-default")));
        painter.setPen(QPen(Assets::color(QStringLiteral("color-border-default")), 1));
        painter.drawPath(shape);
    }
};

void openSettingsApps(const std::function<void()> &action) {
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::opened_active_apps_settings,
                                           TrackerContext::onboarding_step_get_started, false,
                                           Tracker::EventType::user);
    Platform::startOnMainActor(
        []() -> QCoro::Task<void> { co_await SettingsController::shared()->showSettings(SettingsTab::apps); });
    if (action)
        action();
}
}  // namespace

QList<AppInfo> Step4OpenAppView::offeredApps(const QList<AppInfo> &enabled, const QList<AppInfo> &suggested) {
    QList<AppInfo> offered;
    for (const AppInfo &app : enabled)
        if (suggested.contains(app))
            offered.append(app);
    std::stable_sort(offered.begin(), offered.end(),
                     [](const AppInfo &a, const AppInfo &b) { return a.priority() > b.priority(); });
    return offered.mid(0, 4);
}

QList<Step4OpenAppView::OfferedProgram> Step4OpenAppView::offeredPrograms(const QList<AppInfo> &apps) {
    QList<QList<AppInfo::InstalledProgram>> programs;
    for (const AppInfo &app : apps)
        programs.append(app.installedPrograms());
    QList<OfferedProgram> offered;
    for (qsizetype rank = 0; offered.size() < 4; ++rank) {
        bool found = false;
        for (qsizetype index = 0; index < apps.size() && offered.size() < 4; ++index) {
            if (rank < programs[index].size()) {
                offered.append({apps[index], programs[index][rank]});
                found = true;
            }
        }
        if (!found)
            break;
    }
    return offered;
}

bool Step4OpenAppView::showsConfetti(const std::optional<bool> &isTesting) { return isTesting != true; }

void Step4OpenAppView::openProgram(const OfferedProgram &offered, const std::function<void()> &action) {
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::opened_supported_app,
                                           TrackerContext::onboarding_step_get_started, false, Tracker::EventType::user,
                                           offered.app.bundleID);
    const QString &desktopFile = offered.program.desktopFile;
    // Removed since the page was built: its entry is gone, or what it runs fails to start.
    if (!QFileInfo::exists(desktopFile) || !Platform::Workspace::shared()->openApplication(desktopFile))
        Alerts::shared()->showCannotStartApplication(offered.program.name);
    if (action)
        action();
}

Step4OpenAppView::Step4OpenAppView(std::function<void()> action, QWidget *parent)
    : OnboardingPage(parent), m_action(std::move(action)), m_enabledApps(std::make_shared<EnabledApps>()) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);
    column->addWidget(new OnboardingHeader(
        LocalizedText::OnboardingFinalStateHeadline(),
        replacingPlaceholder(LocalizedText::AlternativeWelcomeViewFinalViewDescription(), productName), this));
    auto *box = new OpenAppBox(this);
    m_box = new QVBoxLayout(box);
    m_box->setContentsMargins(0, 0, 0, 0);
    m_box->setSpacing(0);
    column->addWidget(box);
    column->addStretch(1);
    m_enabledApps->allEnabled.subscribe(this, [this](const QList<AppInfo> &enabled) { rebuild(enabled); });
}

Step4OpenAppView::~Step4OpenAppView() = default;

void Step4OpenAppView::rebuild(const QList<AppInfo> &enabled) {
    while (QLayoutItem *item = m_box->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const OfferedProgram &offered : offeredPrograms(offeredApps(enabled, AppInfo::suggestedApps()))) {
        const QString &name = offered.program.name;
        m_box->addWidget(new OnboardingOpenAppListItem(
            name, offered.program.icon,
            replacingPlaceholder(LocalizedText::AlternativeWelcomeViewFinalViewOpen(), name),
            [offered, action = m_action] { openProgram(offered, action); }));
        m_box->addWidget(menuBarDivider());
    }
    m_box->addWidget(new OnboardingOpenAppListItem(std::nullopt, std::nullopt,
                                                   LocalizedText::AlternativeWelcomeViewFinalViewMoreApps(),
                                                   [action = m_action] { openSettingsApps(action); }));
}

QList<QWidget *> Step4OpenAppView::rows() const {
    QList<QWidget *> rows;
    for (int index = 0; index < m_box->count(); ++index)
        if (auto *row = dynamic_cast<OnboardingOpenAppListItem *>(m_box->itemAt(index)->widget()))
            rows.append(row);
    return rows;
}

void Step4OpenAppView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    if (showsConfetti(Platform::isTestingEnvironment()))
        ConfettiController::shared()->showConfetti();
}

}  // namespace Orthova
