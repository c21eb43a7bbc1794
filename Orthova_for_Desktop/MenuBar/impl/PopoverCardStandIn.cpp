#include "Orthova_for_Desktop/MenuBar/impl/PopoverCardStandIn.h"

#include "Orthova_for_Desktop/MenuBar/MenuBarCardBackground.h"
#include "Orthova_for_Desktop/MenuBar/impl/PopoverMessageButton.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QStringList>
#include <QVBoxLayout>

namespace Orthova {

namespace {
QStringList popoverStandInDetails(const PopoverSlot &slot) {
    QStringList details;
    if (slot.message) {
        details.append(slot.message->type == MessageBoxType::error ? QStringLiteral("error")
                                                                   : QStringLiteral("warning"));
        details.append(slot.message->description);
        if (slot.message->button)
            details.append(QStringLiteral("[%1]").arg(messageButtonLabel(*slot.message->button)));
    }
    if (slot.bundleID)
        details.append(*slot.bundleID);
    return details;
}
}  // namespace

QWidget *makePopoverCardStandIn(const PopoverSlot &slot) {
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new AssetColorLabel(viewName(slot.kind) + QStringLiteral(" (not built yet)"), Font::semiBold12(),
                                          QStringLiteral("color-text-subtle")));
    if (const QStringList details = popoverStandInDetails(slot); !details.isEmpty()) {
        auto *label = new AssetColorLabel(details.join(QStringLiteral(" · ")), Font::regular12(),
                                          QStringLiteral("color-text-subtle"));
        label->setWordWrap(true);
        column->addWidget(label);
    }
    QWidget *card = menuBarCardBackground(content);
    card->setObjectName(viewName(slot.kind));
    return card;
}

}  // namespace Orthova
