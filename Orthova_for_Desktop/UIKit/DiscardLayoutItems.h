#pragma once

class QLayout;

namespace Orthova {

// Empties the layout: its widgets are hidden at once and deleted once control returns to the
// event loop, so a button whose click rebuilt the view outlives its own signal.
void discardLayoutItems(QLayout &layout);

}  // namespace Orthova
