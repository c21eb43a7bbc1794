#include "Orthova_for_Desktop/Settings/EnableAppsList.h"

#include "Orthova_for_Desktop/AppGroup/AppEntries.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/LiveAppList.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Settings/EnableAppsListRow.h"
#include "Orthova_for_Desktop/Settings/SettingsGroupContainer.h"
#include "Orthova_for_Desktop/Settings/impl/SettingsPageLayout.h"
#include "Orthova_for_Desktop/Settings/impl/SettingsText.h"
#include "Orthova_for_Desktop/Settings/impl/SymbolView.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

namespace Orthova {

namespace {
constexpr int appsListInset = 12;

}  // namespace

EnableAppsList::EnableAppsList(std::shared_ptr<EnabledApps> enabledApps, bool showAdditionalInfo, QWidget *parent)
    : QWidget(parent),
      m_enabledApps(std::move(enabledApps)),
      m_allButton(new KitButton(PlainButton{ButtonSize::small, ButtonTheme::brand, false})),
      m_rows(new QVBoxLayout()) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *header = new QHBoxLayout();
    header->setContentsMargins(appsListInset, appsListInset, appsListInset, appsListInset);
    header->addWidget(new SettingsText(replacingPlaceholder(LocalizedText::SettingsTabAppsListTitle(), productName),
                                       Font::regular16(), QStringLiteral("color-text-default")));
    header->addStretch(1);
    header->addWidget(m_allButton);
    QObject::connect(m_allButton, &QAbstractButton::clicked, this, [this] { toggleAllApps(); });
    layout->addLayout(header);
    layout->addWidget(makeSettingsDivider());

    auto *listContent = new QWidget();
    listContent->setLayout(m_rows);
    m_rows->setContentsMargins(appsListInset, 0, appsListInset, 0);
    m_rows->setSpacing(0);
    m_rows->setAlignment(Qt::AlignTop);
    auto *scroll = new QScrollArea();
    scroll->setWidget(listContent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    listContent->setAutoFillBackground(false);
    layout->addWidget(scroll, 1);

    if (showAdditionalInfo) {
        layout->addWidget(makeSettingsDivider());
        auto *footer = new QHBoxLayout();
        footer->setContentsMargins(appsListInset, appsListInset, appsListInset, appsListInset);
        footer->addWidget(new SymbolView(Images::iconInfo(), 20), 0, Qt::AlignTop);
        auto *info = new SettingsText(replacingPlaceholder(LocalizedText::SettingsTabAppsListInfo(), productName),
                                      Font::regular12(), QStringLiteral("color-text-subtle"));
        info->setWordWrap(true);
        footer->addWidget(info, 1);
        layout->addLayout(footer);
    }
    rebuild();
    m_enabledApps->allEnabled.subscribe(this, [this](const QList<AppInfo> &) { scheduleRebuild(); });
}

EnableAppsList::~EnableAppsList() = default;

QList<AppInfo> EnableAppsList::apps(const QList<AppInfo> &allEnabled) {
    QSet<AppInfo> listed;
    for (const AppInfo &app : AppInfo::defaultEnabled())
        if (AppInfo::isInstalled(app.bundleID))
            listed.insert(app);
    for (const AppInfo &app : allEnabled)
        if (!listed.contains(app) && AppInfo::isInstalled(app.bundleID))
            listed.insert(app);
    QList<AppInfo> ordered(listed.begin(), listed.end());
    sortAppEntries(ordered);
    return ordered;
}

QList<AppInfo> EnableAppsList::apps() const { return apps(m_enabledApps->allEnabled.value()); }

bool EnableAppsList::areAllAppsEnabled() const {
    const QList<AppInfo> stored = AppGroupDefaults::shared()->enabledAppList();
    const QList<AppInfo> listed = apps();
    return std::all_of(listed.begin(), listed.end(), [&](const AppInfo &app) { return stored.contains(app); });
}

void EnableAppsList::toggleAllApps() {
    const bool allEnabled = areAllAppsEnabled();
    for (const AppInfo &app : apps())
        m_enabledApps->update(app.bundleID, !allEnabled);
    Tracker::shared()->updateUserProperties();
}

QList<EnableAppsListRow *> EnableAppsList::rows() const {
    QList<EnableAppsListRow *> rows;
    for (int i = 0; i < m_rows->count(); ++i)
        if (auto *row = dynamic_cast<EnableAppsListRow *>(m_rows->itemAt(i)->widget()))
            rows.append(row);
    return rows;
}

// Enabling all changes the list once per application: rebuild once, after the last change.
void EnableAppsList::scheduleRebuild() {
    if (m_rebuildScheduled)
        return;
    m_rebuildScheduled = true;
    Platform::queueOn(this, [this] { rebuild(); });
}

void EnableAppsList::rebuild() {
    m_rebuildScheduled = false;
    // A row may be inside its own click handler: it goes once that returns.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    for (const AppInfo &app : apps())
        m_rows->addWidget(new EnableAppsListRow(app.bundleID, *m_enabledApps));
    m_allButton->setText(areAllAppsEnabled() ? LocalizedText::SettingsTabAppsDisableAllButton()
                                             : LocalizedText::SettingsTabAppsEnableAllButton());
}

void EnableAppsList::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    paintSettingsCard(painter, rect());
}

}  // namespace Orthova
