#include "Orthova_for_Desktop/LaunchWindow/LaunchSetupStateCard.h"
#include "Orthova_for_Desktop/LaunchWindow/impl/LaunchShadow.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QPainter>
#include <QVBoxLayout>

namespace Orthova {

namespace {

constexpr int setupCardPadding = 16;
constexpr int setupCardIconSize = 24;

LaunchRoundedPanel::Look setupCardLook(LaunchSetupStepState state) {
    const bool active = state == LaunchSetupStepState::active;
    return {state == LaunchSetupStepState::completed ? QStringLiteral("color-bgnd-sunken")
                                                     : QStringLiteral("color-bgnd-default"),
            active ? QStringLiteral("color-icon-selected") : QStringLiteral("color-border-default"), active ? 4.0 : 1.0,
            8};
}

// The card's picture at its opacity.
class SetupCardIcon : public QWidget {
public:
    SetupCardIcon(ImageResource icon, qreal opacity) : m_icon(std::move(icon)), m_opacity(opacity) {
        setFixedSize(setupCardIconSize, setupCardIconSize);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setOpacity(m_opacity);
        painter.drawPixmap(rect(), Assets::pixmap(m_icon, size(), devicePixelRatioF()));
    }

private:
    ImageResource m_icon;
    qreal m_opacity;
};

}  // namespace

LaunchSetupStateCard::LaunchSetupStateCard(const ImageResource &icon, const QString &title, LaunchSetupStepState state,
                                           QWidget *parent)
    : LaunchRoundedPanel(setupCardLook(state), parent), m_state(state), m_stack(new QVBoxLayout(this)) {
    m_stack->setContentsMargins(setupCardPadding, setupCardPadding, setupCardPadding, setupCardPadding);
    m_stack->setSpacing(8);
    m_stack->addWidget(new SetupCardIcon(icon, iconOpacity()), 0, Qt::AlignLeft);
    m_stack->addSpacing(8);
    auto *heading = new AssetColorLabel(title, Font::semiBold18(), textColorName());
    heading->setWordWrap(true);
    m_stack->addWidget(heading);
    m_stack->addStretch();
    setMinimumWidth(0);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (state == LaunchSetupStepState::active) {
        addLaunchShadow(this, 0.33, 8);
    }
}

QString LaunchSetupStateCard::textColorName() const {
    return m_state == LaunchSetupStepState::active ? QStringLiteral("color-text-default")
                                                   : QStringLiteral("color-text-subtle");
}

qreal LaunchSetupStateCard::iconOpacity() const { return m_state == LaunchSetupStepState::active ? 1.0 : 0.8; }

void LaunchSetupStateCard::addText(const QString &text) {
    auto *label = new AssetColorLabel(text, Font::regular14(), textColorName());
    label->setWordWrap(true);
    addContent(label);
}

void LaunchSetupStateCard::addContent(QWidget *widget) { m_stack->insertWidget(m_stack->count() - 1, widget); }

}  // namespace Orthova
