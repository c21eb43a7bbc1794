#include "Orthova_for_Desktop/Settings/SettingsWindowView.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Platform/Screens/KeepOnScreen.h"

#include <QActionGroup>
#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QToolBar>
#include <QVBoxLayout>

namespace Orthova {

namespace {
constexpr SettingsTab settingsTabs[] = {SettingsTab::general, SettingsTab::languages, SettingsTab::shortcuts,
                                        SettingsTab::apps, SettingsTab::advanced};
constexpr int toolbarIconSide = 24;

QIcon settingsTabIcon(SettingsTab tab, qreal devicePixelRatio) {
    const QSize size(toolbarIconSide, toolbarIconSide);
    return QIcon(Assets::templatePixmap(Images::systemSymbol(SettingsWindowView::symbolName(tab)), size,
                                        devicePixelRatio, Assets::color(QStringLiteral("color-text-default"))));
}
}  // namespace

QString SettingsWindowView::symbolName(SettingsTab tab) {
    switch (tab.value()) {
    case SettingsTab::general:
        return QStringLiteral("switch.2");
    case SettingsTab::languages:
        return QStringLiteral("flag");
    case SettingsTab::shortcuts:
        return QStringLiteral("keyboard");
    case SettingsTab::apps:
        return QStringLiteral("square.grid.2x2");
    case SettingsTab::advanced:
        return QStringLiteral("gear");
    }
    return {};
}

QString SettingsWindowView::label(SettingsTab tab) {
    switch (tab.value()) {
    case SettingsTab::general:
        return LocalizedText::SettingsTabGeneral();
    case SettingsTab::languages:
        return LocalizedText::SettingsTabLanguages();
    case SettingsTab::shortcuts:
        return LocalizedText::SettingsTabShortcuts();
    case SettingsTab::apps:
        return LocalizedText::SettingsTabWhitelist();
    case SettingsTab::advanced:
        return LocalizedText::SettingsTabAdvanced();
    }
    return {};
}

SettingsWindowView::SettingsWindowView(SettingsPageMaker shortcutsPage, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_shortcutsPage(std::move(shortcutsPage)),
      m_toolbar(new QToolBar()),
      m_pageLayout(new QVBoxLayout()) {
    setObjectName(QStringLiteral("Preferences"));
    setWindowTitle(replacingPlaceholder(LocalizedText::SettingsTitle(), productName));
    setFont(Font::regular14());
    // Closing only hides: the same window shows again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    Platform::keepOnScreen(*this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_toolbar->setObjectName(QStringLiteral("SettingsToolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(toolbarIconSide, toolbarIconSide));
    auto *group = new QActionGroup(this);
    group->setExclusive(true);
    for (const SettingsTab tab : settingsTabs) {
        QAction *action = m_toolbar->addAction(settingsTabIcon(tab, devicePixelRatioF()), label(tab));
        action->setObjectName(tab.rawValue());
        action->setCheckable(true);
        group->addAction(action);
        QObject::connect(action, &QAction::triggered, this, [this, tab] { select(tab); });
        m_actions.emplace(tab, action);
    }
    layout->addWidget(m_toolbar, 0, Qt::AlignHCenter);

    auto *content = new QWidget();
    content->setFixedWidth(contentWidth);
    content->setLayout(m_pageLayout);
    m_pageLayout->setContentsMargins(12, 20, 12, 8);
    layout->addWidget(content);
    select(SettingsTab::general);
}

SettingsWindowView::~SettingsWindowView() = default;

void SettingsWindowView::select(SettingsTab tab) {
    m_actions.at(tab)->setChecked(true);
    if (m_page && tab == m_selectedTab)
        return;
    m_selectedTab = tab;
    // The old page goes once its own handlers have returned (a toolbar click may come from it).
    if (m_page) {
        m_pageLayout->removeWidget(m_page);
        m_page->hide();
        m_page->deleteLater();
    }
    m_page = makeSettingsPage(tab, m_shortcutsPage).release();
    m_pageLayout->addWidget(m_page);
}

bool SettingsWindowView::event(QEvent *event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (onActivated)
            onActivated();
        break;
    case QEvent::WindowDeactivate:
        if (onDeactivated)
            onDeactivated();
        break;
    case QEvent::ApplicationPaletteChange:
    case QEvent::ThemeChange:
        // The strip and the icons take the new appearance's colours.
        for (const auto &[tab, action] : m_actions)
            action->setIcon(settingsTabIcon(tab, devicePixelRatioF()));
        update();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void SettingsWindowView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Assets::color(QStringLiteral("color-bgnd-default")));
    // The window manager draws the title bar: the tint goes behind the toolbar instead.
    painter.fillRect(QRect(0, 0, width(), m_toolbar->geometry().bottom() + 1),
                     Assets::color(QStringLiteral("color-bgnd-paper")));
}

}  // namespace Orthova
