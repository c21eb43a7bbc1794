#include "Orthova_for_Desktop/MenuBar/MBAppCardHeaderView.h"

#include "Orthova_for_Desktop/AppGroup/AppEntries.h"
#include "Orthova_for_Desktop/MenuBar/impl/MenuBarAppIcon.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/UIKit/Badge.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Orthova {

namespace {
constexpr int appCardHeaderSpacing = 8;
constexpr int appCardHeaderIconSide = 40;
}  // namespace

bool MBAppCardHeaderView::isFullySupported(const QString &bundleID) {
    return fullySupportedAppIDs().contains(bundleID, Qt::CaseSensitive);
}

MBAppCardHeaderView::MBAppCardHeaderView(AppInfo app, const QString &name, bool showsText, QWidget *parent)
    : QWidget(parent), m_fullySupported(isFullySupported(app.bundleID)) {
    const bool fullySupported = m_fullySupported;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(appCardHeaderSpacing);
    row->addWidget(new MenuBarAppIcon(app, appCardHeaderIconSide));

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    auto *nameRow = new QHBoxLayout;
    // Application names come from desktop files: never rich text.
    m_name = new AssetColorLabel(name, Font::semiBold14(), QStringLiteral("color-text-default"));
    m_name->setTextFormat(Qt::PlainText);
    nameRow->addWidget(m_name);
    if (!fullySupported) {
        m_badge = new Badge(BadgeSize::small, BadgeType::beta);
        nameRow->addWidget(m_badge);
    }
    nameRow->addStretch();
    texts->addLayout(nameRow);
    m_supportLine = new AssetColorLabel(QString(), Font::regular14(), QStringLiteral("color-text-disabled"));
    setShowsText(showsText);
    texts->addWidget(m_supportLine);
    row->addLayout(texts);
    row->addStretch();
}

void MBAppCardHeaderView::setShowsText(bool showsText) {
    m_supportLine->setText(!showsText         ? LocalizedText::MenuBarPopoverSectionAppStatusShowsNoText()
                           : m_fullySupported ? LocalizedText::MenuBarPopoverSectionAppStatusFullSupport()
                                              : LocalizedText::MenuBarPopoverSectionAppStatusBetaSupport());
}

}  // namespace Orthova
