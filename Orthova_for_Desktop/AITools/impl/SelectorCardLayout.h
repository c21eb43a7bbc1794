#pragma once

class QWidget;

namespace Orthova {

class CoreToolCardState;
class ToolCardContentView;
class ToolCardFooterSlot;

// Lays out a tool card whose header is a selector: the selector across the top at its own
// height, the content below it and the footer at the bottom, on the card's background. The
// content follows the card state's status; the selector hides for an unsupported language.
void layOutSelectorCard(QWidget &card, CoreToolCardState &state, QWidget *selector, ToolCardContentView *content,
                        ToolCardFooterSlot *footer);

}  // namespace Orthova
