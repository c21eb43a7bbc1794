#include "Orthova_for_Desktop/Settings/EnableAppsListRow.h"

#include "Orthova_for_Desktop/AppGroup/AppEntries.h"
#include "Orthova_for_Desktop/AppGroup/LiveAppList.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Settings/impl/SettingsText.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace Orthova {

namespace {
constexpr int rowIconSize = 38;

// The application's icon, or a dimmed, smaller generic symbol when it has none.
class AppIconView : public QWidget {
public:
    explicit AppIconView(std::optional<QIcon> icon) : m_icon(std::move(icon)) {
        setFixedSize(rowIconSize, rowIconSize);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        if (m_icon) {
            m_icon->paint(&painter, rect());
            return;
        }
        const int side = rowIconSize * 8 / 10;
        const QRect frame((width() - side) / 2, (height() - side) / 2, side, side);
        painter.setOpacity(0.5);
        painter.drawPixmap(
            frame, Assets::templatePixmap(Images::systemSymbol(QStringLiteral("questionmark.app.dashed")), frame.size(),
                                          devicePixelRatioF(), Assets::color(QStringLiteral("color-text-default"))));
    }

private:
    std::optional<QIcon> m_icon;
};
}  // namespace

QString EnableAppsListRow::statusText(const QString &appID) {
    return fullySupportedAppIDs().contains(appID) ? LocalizedText::MenuBarPopoverSectionAppStatusFullSupport()
                                                  : LocalizedText::Beta();
}

EnableAppsListRow::EnableAppsListRow(QString appID, EnabledApps &enabledApps, QWidget *parent)
    : QWidget(parent), m_appID(std::move(appID)), m_enabledApps(enabledApps), m_toggle(new QCheckBox()) {
    const AppInfo app{m_appID};
    const QString name = app.localizedName();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->addWidget(new AppIconView(app.icon()), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout();
    texts->setSpacing(0);
    texts->addWidget(new SettingsText(name, Font::semiBold16(), QStringLiteral("color-text-default")));
    texts->addWidget(new SettingsText(statusText(m_appID), Font::regular14(), QStringLiteral("color-text-subtle")));
    layout->addLayout(texts);
    layout->addStretch(1);
    m_toggle->setAccessibleName(replacingPlaceholder(LocalizedText::SettingsTabAppsListEnableApp(), name));
    m_toggle->setChecked(isOn());
    layout->addWidget(m_toggle, 0, Qt::AlignTop);
    QObject::connect(m_toggle, &QCheckBox::clicked, this, [this](bool checked) { setEnabled(checked); });
}

bool EnableAppsListRow::isOn() const { return m_enabledApps.allEnabled.value().contains(AppInfo{m_appID}); }

void EnableAppsListRow::setEnabled(bool isEnabled) {
    m_enabledApps.update(m_appID, isEnabled);
    m_toggle->setChecked(isOn());
    Tracker::shared()->updateUserProperties();
}

void EnableAppsListRow::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        setEnabled(!isOn());
    QWidget::mouseReleaseEvent(event);
}

}  // namespace Orthova
