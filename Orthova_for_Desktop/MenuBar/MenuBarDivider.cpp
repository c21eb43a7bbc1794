#include "Orthova_for_Desktop/MenuBar/MenuBarDivider.h"

#include <QFrame>

namespace Orthova {

QWidget *menuBarDivider() {
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

}  // namespace Orthova
