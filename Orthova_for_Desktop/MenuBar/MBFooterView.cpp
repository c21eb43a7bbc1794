#include "Orthova_for_Desktop/MenuBar/MBFooterView.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/Texts/LocalizedEntry.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QStyleHints>

namespace Orthova {

namespace {
constinit LocalizedEntry footerMadeWith("Made with");
// The key keeps the object placeholder its translators know; the product name goes there.
constinit LocalizedEntry footerByProduct("by %@");
constexpr int footerSpacing = 4;

AssetColorLabel *footerText(const QString &text) {
    return new AssetColorLabel(text, Font::withColorEmoji(Font::regular11()), QStringLiteral("color-text-subtle"));
}
}  // namespace

MBFooterView::MBFooterView(QWidget *parent)
    : QWidget(parent),
      m_heart(footerText(QString())),
      m_taps(std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval())) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(footerSpacing);
    layout->addStretch();
    layout->addWidget(footerText(footerMadeWith.text()));
    layout->addWidget(m_heart);
    layout->addWidget(footerText(QString(footerByProduct.text()).replace(QStringLiteral("%@"), productName)));
    layout->addStretch();
    m_heart->installEventFilter(this);
    showDebugMode();
    connect(&AppGroupDefaults::shared()->defaults(), &Platform::UserDefaults::valueChanged, this,
            [this](const QString &key) {
                if (key == PreferenceKey::debugMode)
                    showDebugMode();
            });
}

QString MBFooterView::heart(bool isInDebugMode) {
    return isInDebugMode ? QStringLiteral("\U0001F499") : QStringLiteral("\u2764\uFE0F");
}

void MBFooterView::tapHeart() {
    if (!m_taps.tap(Platform::TaskClock::shared()->now()))
        return;
    const auto defaults = AppGroupDefaults::shared();
    defaults->setDebugMode(!defaults->debugMode());
}

bool MBFooterView::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_heart && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        tapHeart();
        return true;
    }
    // A quick second tap arrives as a double click.
    if (watched == m_heart && event->type() == QEvent::MouseButtonDblClick) {
        tapHeart();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MBFooterView::showDebugMode() { m_heart->setText(heart(AppGroupDefaults::shared()->debugMode())); }

}  // namespace Orthova
