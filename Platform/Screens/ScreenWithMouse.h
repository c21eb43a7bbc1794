#pragma once

#include <QList>

class QScreen;

namespace Platform {

// The first of the screens whose geometry holds the global input source's mouse location;
// null when none does. Qt's screens unless a list is given. Main thread.
QScreen *screenWithMouse();
QScreen *screenWithMouse(const QList<QScreen *> &screens);

}  // namespace Platform
