#include "Orthova_for_Desktop/AITools/impl/SelectorCardLayout.h"

#include "Orthova_for_Desktop/AITools/CoreToolCardState.h"
#include "Orthova_for_Desktop/AITools/ToolCardContentView.h"
#include "Orthova_for_Desktop/AITools/impl/ToolCardFooterSlot.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/UIKit/ContentWithHeaderFooterLayout.h"

#include <QVBoxLayout>
#include <QWidget>

namespace Orthova {

void layOutSelectorCard(QWidget &card, CoreToolCardState &state, QWidget *selector, ToolCardContentView *content,
                        ToolCardFooterSlot *footer) {
    auto *header = new QWidget;
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *headerLine = new QVBoxLayout(header);
    headerLine->setContentsMargins(0, 0, 0, 0);
    headerLine->addWidget(selector);
    auto *stack = new QVBoxLayout(&card);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(new ContentWithHeaderFooterLayout(content, header, footer, Colors::bgndDefault()));

    const auto showStatus = [&state, selector, content] {
        const CoreToolStatus status = state.status.value();
        selector->setVisible(status.kind != CoreToolStatus::Kind::unsupportedLanguage);
        content->setStatus(status, state.isLocalResult.value());
    };
    state.status.subscribe(&card, [showStatus](const CoreToolStatus &) { showStatus(); });
    state.isLocalResult.subscribe(&card, [showStatus](bool) { showStatus(); });
}

}  // namespace Orthova
