#include "Orthova_for_Desktop/UIKit/DiscardLayoutItems.h"

#include <QLayout>
#include <QWidget>

namespace Orthova {

void discardLayoutItems(QLayout &layout) {
    while (QLayoutItem *item = layout.takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

}  // namespace Orthova
