#include "Orthova_for_Desktop/Seams/UpdateInstallButton.h"

#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"

namespace Orthova {

Platform::ServiceSlot<UpdateInstallButton::Factory> &UpdateInstallButton::factorySlot() {
    static Platform::ServiceSlot<Factory> instance([] {
        return std::make_shared<Factory>([](ButtonSize size) -> QWidget * {
            return new KitButton(PrimaryButton{.size = size, .isDisabled = true}, LocalizedText::UpdaterInstall());
        });
    });
    return instance;
}

QWidget *UpdateInstallButton::make(ButtonSize size) { return (*factorySlot().get())(size); }

}  // namespace Orthova
