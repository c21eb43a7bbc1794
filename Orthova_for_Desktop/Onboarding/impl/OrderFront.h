#pragma once

class QWidget;

namespace Orthova {

// Shows the window above the others without taking the keyboard from the application in
// front: the user may be typing there. Only activating the application takes the focus.
void orderFrontRegardless(QWidget &window);

}  // namespace Orthova
