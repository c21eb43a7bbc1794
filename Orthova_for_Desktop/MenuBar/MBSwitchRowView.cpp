#include "Orthova_for_Desktop/MenuBar/MBSwitchRowView.h"

#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/UIKit/Badge.h"
#include "Orthova_for_Desktop/UIKit/TemplateSymbol.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QCheckBox>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace Orthova {

namespace {
constexpr int switchRowSpacing = 8;
constexpr int switchRowTitleSpacing = 4;
constexpr qreal switchRowInfoOpacity = 0.6;
constexpr QMargins switchRowInfoMargins(10, 8, 10, 8);
}  // namespace

MBSwitchRowView::MBSwitchRowView(ImageResource icon, QString label, std::optional<QString> infoText, bool isBeta,
                                 Binding<bool> isOn, QWidget *parent)
    : QWidget(parent), m_infoText(std::move(infoText)), m_isOn(std::move(isOn)) {
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(switchRowSpacing);
    row->addWidget(new TemplateSymbol(std::move(icon), QSize(height, height), QStringLiteral("color-text-default")));

    auto *title = new QHBoxLayout;
    title->setSpacing(switchRowTitleSpacing);
    m_title = new AssetColorLabel(label, Font::regular14(), QStringLiteral("color-text-default"));
    m_title->setTextFormat(Qt::PlainText);
    title->addWidget(m_title);
    if (isBeta)
        title->addWidget(new Badge(BadgeSize::mini, BadgeType::beta));
    row->addLayout(title);

    if (m_infoText) {
        m_infoButton = new QToolButton;
        m_infoButton->setAutoRaise(true);
        m_infoButton->setCursor(Qt::PointingHandCursor);
        m_infoButton->setFixedSize(height, height);
        auto *infoIcon = new TemplateSymbol(Images::iconInfo(), QSize(height, height),
                                            QStringLiteral("color-text-default"), m_infoButton);
        infoIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *opacity = new QGraphicsOpacityEffect(infoIcon);
        opacity->setOpacity(switchRowInfoOpacity);
        infoIcon->setGraphicsEffect(opacity);
        connect(m_infoButton, &QToolButton::clicked, this, [this] { showInfoPopover(); });
        row->addWidget(m_infoButton);
    }
    row->addStretch();

    m_toggle = new QCheckBox;
    setTitle(label);
    m_toggle->setChecked(m_isOn.get());
    connect(m_toggle, &QCheckBox::clicked, this, [this](bool on) { m_isOn.set(on); });
    m_isOn.onChange(this, [this] { m_toggle->setChecked(m_isOn.get()); });
    row->addWidget(m_toggle);
}

void MBSwitchRowView::setTitle(const QString &title) {
    m_title->setText(title);
    m_toggle->setObjectName(title);
    m_toggle->setAccessibleName(title);
}

void MBSwitchRowView::showInfoPopover() {
    if (!m_infoButton)
        return;
    if (!m_infoPopover) {
        m_infoPopover = new QFrame(this, Qt::Popup);
        m_infoPopover->setFixedWidth(infoPopoverWidth);
        auto *column = new QVBoxLayout(m_infoPopover);
        column->setContentsMargins(switchRowInfoMargins);
        auto *text = new AssetColorLabel(*m_infoText, Font::regular14(), QStringLiteral("color-text-subtle"));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        column->addWidget(text);
    }
    m_infoPopover->adjustSize();
    const QPoint bottomCentre = m_infoButton->mapToGlobal(QPoint(m_infoButton->width() / 2, m_infoButton->height()));
    m_infoPopover->move(bottomCentre.x() - m_infoPopover->width() / 2, bottomCentre.y());
    m_infoPopover->show();
}

}  // namespace Orthova
