#include "Orthova_for_Desktop/UIKit/ExpandablePanel/PillMenuItem.h"

namespace ExpandablePanel {

PillMenuItem::PillMenuItem(QString icon, QString title, QColor tint)
    : tint(std::move(tint)), m_id(QUuid::createUuid()), m_icon(std::move(icon)), m_title(std::move(title)) {}

}  // namespace ExpandablePanel
