#pragma once

// Renders a card's content as the card window shows it: on the card's rounded background, at
// most as wide as the correction card's window, light and dark.

#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/ProposalCard/Card/DesktopProposalCardState.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardPlacement.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardView.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "support/ViewRender.h"

#include <QLayout>

#include <functional>

// The frame laid out at the width it gets in the window.
inline QSize cardFrameSize(Orthova::ProposalCardFrame &frame, int windowWidth) {
    frame.ensurePolished();
    frame.layout()->activate();
    const int width = std::min(frame.sizeHint().width(), windowWidth);
    const int height = frame.hasHeightForWidth() ? frame.heightForWidth(width) : frame.sizeHint().height();
    return {width, height};
}

// "proposal-card/<name>-light.png" and "…-dark.png", each with content made anew.
inline void saveCardRenders(const QString &name, const std::function<QWidget *()> &makeContent,
                            int windowWidth = int(Orthova::ProposalCardPlacement::cardSize(false).width())) {
    for (const auto appearance : {Orthova::Appearance::light, Orthova::Appearance::dark}) {
        const Orthova::ScopedAppearance forced(appearance);
        Orthova::DesktopProposalCardState state(Orthova::Checker::makeStandIn());
        Orthova::ProposalCardFrame frame(state);
        frame.setContent(makeContent(), false);
        frame.resize(cardFrameSize(frame, windowWidth));
        const QString suffix =
            appearance == Orthova::Appearance::light ? QStringLiteral("light") : QStringLiteral("dark");
        EXPECT_FALSE(
            TestSupport::saveRender(frame, QStringLiteral("proposal-card/%1-%2.png").arg(name, suffix)).isEmpty());
    }
}
