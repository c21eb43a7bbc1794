#include "Orthova_for_Desktop/Onboarding/OnboardingFooter.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarDivider.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/UIKit/CircularProgressView.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace Orthova {

using namespace std::chrono_literals;

namespace {
// The back button's label: the arrow, then the text.
QWidget *onboardingBackLabel() {
    auto *label = new QWidget;
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(label);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *arrow = new QLabel(label);
    arrow->setPixmap(Assets::templatePixmap(Images::systemSymbol(QStringLiteral("arrow.left")), QSize(14, 14),
                                            label->devicePixelRatioF(),
                                            Assets::color(QStringLiteral("color-text-subtle"))));
    layout->addWidget(arrow);
    layout->addWidget(new AssetColorLabel(LocalizedText::WelcomeViewBackButton(), Font::regular14(),
                                          QStringLiteral("color-text-subtle"), label));
    return label;
}
}  // namespace

OnboardingFooter::OnboardingFooter(const QString &buttonLabel, Actions actions, QWidget *content, QWidget *parent)
    : QWidget(parent), m_actions(std::move(actions)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(menuBarDivider());
    auto *row = new QHBoxLayout;
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    column->addLayout(row);

    if (m_actions.back) {
        m_back = new KitButton(PlainButton{ButtonSize::small, ButtonTheme::text}, QString(), this);
        m_back->setLabelWidget(onboardingBackLabel());
        connect(m_back, &QAbstractButton::clicked, this, [this] { m_actions.back(); });
        row->addWidget(m_back);
    }
    if (content)
        row->addWidget(content, 1);
    row->addStretch(content ? 0 : 1);
    if (m_actions.skip) {
        m_skip = new KitButton(PlainButton{ButtonSize::small, ButtonTheme::brand},
                               LocalizedText::WelcomeViewSkipButton(), this);
        connect(m_skip, &QAbstractButton::clicked, this, [this] { m_actions.skip(); });
        row->addWidget(m_skip);
    }

    m_primary = new KitButton(PrimaryButton{}, QString(), this);
    auto *label = new QWidget;
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *labelRow = new QHBoxLayout(label);
    labelRow->setContentsMargins(0, 0, 0, 0);
    labelRow->setSpacing(4);
    m_spinner = new CircularProgressView(0, 0.7, 0, 1s, label);
    m_spinner->setVisible(false);
    labelRow->addWidget(m_spinner);
    m_label = new QLabel(buttonLabel, label);
    m_label->setTextFormat(Qt::PlainText);
    labelRow->addWidget(m_label);
    m_primary->setLabelWidget(label);
    connect(m_primary, &QAbstractButton::clicked, this, [this] { primaryClicked(); });
    row->addWidget(m_primary);
    updatePrimaryButton();
}

void OnboardingFooter::setButtonLabel(const QString &label) {
    m_label->setText(label);
    m_primary->updateGeometry();
}

void OnboardingFooter::setDisabled(bool disabled) {
    m_disabled = disabled;
    updatePrimaryButton();
}

void OnboardingFooter::setLoading(bool loading) {
    m_loading = loading;
    updatePrimaryButton();
}

void OnboardingFooter::updatePrimaryButton() {
    m_primary->setButtonStyle(PrimaryButton{ButtonSize::standard, ButtonTheme::brand, m_disabled});
    m_spinner->setVisible(m_loading);
    // The label takes the button's own text colour and font.
    const ButtonModifier look = m_primary->modifier();
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, look.textColor(false).resolved());
    m_label->setPalette(palette);
    m_label->setFont(look.font());
    m_primary->updateGeometry();
}

void OnboardingFooter::primaryClicked() {
    // The kit's disabled look does not block clicks: the footer does.
    if (m_loading || m_disabled)
        return;
    if (m_actions.primary)
        m_actions.primary();
}

void OnboardingFooter::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Assets::color(QStringLiteral("color-bgnd-neutral-default")));
}

}  // namespace Orthova
