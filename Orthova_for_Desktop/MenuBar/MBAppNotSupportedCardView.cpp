#include "Orthova_for_Desktop/MenuBar/MBAppNotSupportedCardView.h"

#include "Orthova_for_Desktop/AppGroup/AppEntries.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarCardBackground.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarDivider.h"
#include "Orthova_for_Desktop/MenuBar/impl/MenuBarAppIcon.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/BackgroundBlurView.h"
#include "Orthova_for_Desktop/Seams/KeyboardShortcuts.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QHBoxLayout>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Orthova {

namespace {
constexpr int notSupportedSpacing = 8;
constexpr int notSupportedHeaderIconSide = 40;
constexpr int notSupportedListIconSide = 20;
constexpr int notSupportedRowHeight = 20;
constexpr QMargins notSupportedKeyCapMargins(8, 4, 8, 4);
constexpr qreal notSupportedKeyCapRadius = 4;

// A full-width row of at most 20 points: the label, a spacer, then trailing.
QWidget *notSupportedRow(const QString &label, QWidget *trailing) {
    auto *row = new QWidget;
    row->setMaximumHeight(notSupportedRowHeight + notSupportedKeyCapMargins.top() + notSupportedKeyCapMargins.bottom());
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(notSupportedSpacing);
    layout->addWidget(new AssetColorLabel(label, Font::regular14(), QStringLiteral("color-text-default")));
    layout->addStretch();
    layout->addWidget(trailing);
    return row;
}

// The combination's text on the popover material in a small rounded cap.
class NotSupportedKeyCap : public BackgroundBlurView {
public:
    explicit NotSupportedKeyCap(const QString &text)
        : BackgroundBlurView(Material::popover, BlendingMode::withinWindow) {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(notSupportedKeyCapMargins);
        auto *label = new AssetColorLabel(text, Font::regular14(), QStringLiteral("color-text-default"));
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
    }

protected:
    void resizeEvent(QResizeEvent *event) override {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), notSupportedKeyCapRadius, notSupportedKeyCapRadius);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
        BackgroundBlurView::resizeEvent(event);
    }
};
}  // namespace

MBAppNotSupportedCardView::MBAppNotSupportedCardView(std::shared_ptr<AXMonitor> monitor, QWidget *parent)
    : QWidget(parent), m_monitor(std::move(monitor)) {
    setObjectName(QStringLiteral("MBAppNotSupportedCardView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_monitor->focus.subscribe(this, [this](const auto &) { rebuild(); });
}

QList<AppInfo> MBAppNotSupportedCardView::installedSupportedApps() {
    QList<AppInfo> apps;
    for (const AppInfo &app : AppInfo::defaultEnabled())
        if (AppInfo::isInstalled(app.bundleID))
            apps.append(app);
    sortAppEntries(apps);
    return apps;
}

void MBAppNotSupportedCardView::showEvent(QShowEvent *event) {
    // The shortcut and the installed applications may have changed since the last showing.
    const bool showsShortcut =
        KeyboardShortcuts::shared()->shortcutDescription(ShortcutName::openInEditorShortcut()).has_value();
    if (m_body && (showsShortcut != m_showsShortcut || installedSupportedApps().mid(0, shownApps) != m_shownApps))
        rebuild();
    QWidget::showEvent(event);
}

void MBAppNotSupportedCardView::rebuild() {
    delete m_body;
    m_body = nullptr;
    m_shownApps.clear();
    m_showsShortcut = false;
    const std::optional<AXMonitor::Focus> focus = m_monitor->focus.value();
    const std::optional<QString> name = focus ? focus->app.runningApp.localizedName() : std::nullopt;
    if (!name)
        return;

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(notSupportedSpacing);
    auto *header = new QHBoxLayout;
    header->setSpacing(notSupportedSpacing);
    header->addWidget(new MenuBarAppIcon(focus->app.appInfo, notSupportedHeaderIconSide));
    auto *texts = new QVBoxLayout;
    // Names come from desktop files: never rich text.
    auto *nameLabel = new AssetColorLabel(*name, Font::semiBold14(), QStringLiteral("color-text-default"));
    nameLabel->setTextFormat(Qt::PlainText);
    texts->addWidget(nameLabel);
    texts->addWidget(new AssetColorLabel(LocalizedText::MenuBarPopoverSectionAppStatusEditorSupport(),
                                         Font::regular14(), QStringLiteral("color-text-subtle")));
    header->addLayout(texts);
    header->addStretch();
    column->addLayout(header);
    column->addWidget(menuBarDivider());

    if (const std::optional<QString> shortcut =
            KeyboardShortcuts::shared()->shortcutDescription(ShortcutName::openInEditorShortcut())) {
        m_showsShortcut = true;
        column->addWidget(notSupportedRow(LocalizedText::MenuBarPopoverSectionNotSupportedLabelShortcut(),
                                          new NotSupportedKeyCap(*shortcut)));
        column->addWidget(menuBarDivider());
    }

    auto *icons = new QWidget;
    auto *iconRow = new QHBoxLayout(icons);
    iconRow->setContentsMargins(0, 0, 0, 0);
    iconRow->setSpacing(notSupportedSpacing);
    m_shownApps = installedSupportedApps().mid(0, shownApps);
    for (const AppInfo &app : std::as_const(m_shownApps)) {
        auto *icon = new MenuBarAppIcon(app, notSupportedListIconSide);
        icon->setToolTip(app.localizedName());
        iconRow->addWidget(icon);
    }
    column->addWidget(notSupportedRow(LocalizedText::MenuBarPopoverSectionNotSupportedLabelApps(), icons));

    m_body = menuBarCardBackground(content);
    layout()->addWidget(m_body);
    // A child added to a shown card stays hidden unless told.
    m_body->show();
}

}  // namespace Orthova
