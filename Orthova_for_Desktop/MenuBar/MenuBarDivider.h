#pragma once

class QWidget;

namespace Orthova {

// The thin horizontal rule between the rows of a popover card.
QWidget *menuBarDivider();

}  // namespace Orthova
