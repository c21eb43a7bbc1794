#pragma once

class QWidget;

namespace Orthova {

class ToolCardFooterSlot;

// Lays out a tool card whose header is a selector: the selector across the top at its own
// height, the content below it and the footer at the bottom, on the card's background.
void layOutSelectorCard(QWidget &card, QWidget *selector, QWidget *content, ToolCardFooterSlot *footer);

}  // namespace Orthova
