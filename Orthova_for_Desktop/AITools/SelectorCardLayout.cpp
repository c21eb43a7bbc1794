#include "Orthova_for_Desktop/AITools/SelectorCardLayout.h"

#include "Orthova_for_Desktop/AITools/ToolCardFooterSlot.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/UIKit/ContentWithHeaderFooterLayout.h"

#include <QVBoxLayout>
#include <QWidget>

namespace Orthova {

void layOutSelectorCard(QWidget &card, QWidget *selector, QWidget *content, ToolCardFooterSlot *footer) {
    auto *header = new QWidget;
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *headerLine = new QVBoxLayout(header);
    headerLine->setContentsMargins(0, 0, 0, 0);
    headerLine->addWidget(selector);
    auto *stack = new QVBoxLayout(&card);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(new ContentWithHeaderFooterLayout(content, header, footer, Colors::bgndDefault()));
}

}  // namespace Orthova
