#include "Orthova_for_Desktop/Settings/AccountCardView.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Settings/impl/SettingsText.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/Badge.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Orthova {

namespace {
constexpr int avatarSide = 48;

class AvatarView : public QWidget {
public:
    explicit AvatarView(QString name) : m_name(std::move(name)) {
        setObjectName(m_name);
        setFixedSize(avatarSide, avatarSide);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 8, 8);
        painter.setClipPath(clip);
        painter.drawPixmap(0, 0, Assets::pixmap(Images::systemSymbol(m_name), size(), devicePixelRatioF()));
    }

private:
    QString m_name;
};
}  // namespace

QString AccountCardView::avatarName(bool hasPremiumSubscription) {
    return hasPremiumSubscription ? QStringLiteral("avatar_premium") : QStringLiteral("avatar_basic");
}

AccountCardView::AccountCardView(const QString &username, bool hasPremiumSubscription, QWidget *parent)
    : SettingsGroupContainer(12, parent) {
    auto *row = new QHBoxLayout();
    row->addWidget(new AvatarView(avatarName(hasPremiumSubscription)));
    auto *texts = new QVBoxLayout();
    texts->setSpacing(4);
    texts->addWidget(new SettingsText(username, Font::semiBold16(), QStringLiteral("color-text-default")));
    auto *badge = new Badge(BadgeSize::small, hasPremiumSubscription ? BadgeType::premium : BadgeType::basic);
    badge->setObjectName(hasPremiumSubscription ? QStringLiteral("premium") : QStringLiteral("basic"));
    texts->addWidget(badge, 0, Qt::AlignLeft);
    row->addLayout(texts);
    row->addStretch(1);
    auto *logout =
        new KitButton(PlainButton{ButtonSize::standard, ButtonTheme::brand, false}, LocalizedText::GeneralLogout());
    logout->setObjectName(QStringLiteral("AccountCardViewLogout"));
    QObject::connect(logout, &QAbstractButton::clicked, logout, [] { AccountController::shared()->logout(); });
    m_logoutButton = logout;
    row->addWidget(logout);
    contentLayout()->addLayout(row);
}

}  // namespace Orthova
