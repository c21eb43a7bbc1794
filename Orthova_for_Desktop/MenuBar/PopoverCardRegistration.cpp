#include "Orthova_for_Desktop/MenuBar/PopoverCardRegistration.h"

#include "Orthova_for_Desktop/MenuBar/MBAppCardView.h"
#include "Orthova_for_Desktop/MenuBar/MBAppDownloadPromptCardView.h"
#include "Orthova_for_Desktop/MenuBar/MBAppNotSupportedCardView.h"
#include "Orthova_for_Desktop/MenuBar/MBCheckingPausedCardView.h"
#include "Orthova_for_Desktop/MenuBar/MBMessageCardView.h"
#include "Orthova_for_Desktop/MenuBar/MBSettingsCardView.h"
#include "Orthova_for_Desktop/MenuBar/MBTermsUpdateCardView.h"
#include "Orthova_for_Desktop/MenuBar/MBUpdateCardView.h"
#include "Orthova_for_Desktop/MenuBar/PopoverCards.h"
#include "Orthova_for_Desktop/MenuBar/impl/PopoverMessageButton.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"

namespace Orthova {

namespace {
QWidget *makePopoverMessageCard(const MessageCardParameters &message) {
    KitButton *button = nullptr;
    if (const std::optional<MessageButtonKind> kind = message.button) {
        button = new KitButton(messageButtonStyle(*kind), messageButtonLabel(*kind));
        QObject::connect(button, &QAbstractButton::clicked, button, [kind = *kind] { runMessageButton(kind); });
    }
    return new MBMessageCardView(message.type == MessageBoxType::error ? MBMessageCardView::MessageCardBoxType::error
                                                                       : MBMessageCardView::MessageCardBoxType::warning,
                                 message.description, button);
}
}  // namespace

void registerPopoverCards(PopoverCards &cards) {
    cards.registerFactory(PopoverCardKind::appCard, [](const PopoverSlot &slot, const PopoverCardContext &context) {
        return new MBAppCardView(AppInfo{slot.bundleID.value_or(QString())}, context.neighbours,
                                 context.closeMenubarPopover);
    });
    cards.registerFactory(PopoverCardKind::checkingPaused, [](const PopoverSlot &, const PopoverCardContext &context) {
        return new MBCheckingPausedCardView(context.pauseCheckingViewModel);
    });
    cards.registerFactory(PopoverCardKind::message, [](const PopoverSlot &slot, const PopoverCardContext &) {
        return makePopoverMessageCard(slot.message.value_or(MessageCardParameters{}));
    });
    cards.registerFactory(PopoverCardKind::settings, [](const PopoverSlot &, const PopoverCardContext &context) {
        return new MBSettingsCardView(context.pauseCheckingViewModel, context.neighbours);
    });
    cards.registerFactory(PopoverCardKind::appDownloadPrompt, [](const PopoverSlot &slot, const PopoverCardContext &) {
        return new MBAppDownloadPromptCardView(slot.bundleID.value_or(QString()));
    });
    cards.registerFactory(PopoverCardKind::appNotSupported, [](const PopoverSlot &, const PopoverCardContext &context) {
        return new MBAppNotSupportedCardView(context.neighbours.monitor);
    });
    cards.registerFactory(PopoverCardKind::termsUpdate,
                          [](const PopoverSlot &, const PopoverCardContext &) { return new MBTermsUpdateCardView; });
    cards.registerFactory(PopoverCardKind::update,
                          [](const PopoverSlot &, const PopoverCardContext &) { return new MBUpdateCardView; });
}

}  // namespace Orthova
