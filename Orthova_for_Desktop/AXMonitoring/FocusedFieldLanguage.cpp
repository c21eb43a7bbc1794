#include "Orthova_for_Desktop/AXMonitoring/FocusedFieldLanguage.h"

#include "Orthova_for_Desktop/AXMonitoring/AXUIElementFocusRules.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Languages/SupportedLanguage.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CheckerTasks.h"
#include "Orthova_for_Desktop/Seams/OVCoreTextFields.h"
#include "Platform/Logging/Logger.h"
#include "Platform/Tasks/JSActor.h"
#include "Platform/Tasks/MainActor.h"

namespace Orthova {

SupportedLanguageVariant selectedCheckingLanguage(const Platform::Logger &log) {
    if (const std::optional<SupportedLanguageVariant> language = Checker::shared()->language.value())
        return *language;
    const std::shared_ptr<AppGroupDefaults> defaults = AppGroupDefaults::shared();
    const SupportedLanguage motherTongue =
        SupportedLanguage::fromRawValue(defaults->motherTongue().value_or(QString())).value_or(SupportedLanguage::none);
    const std::map<QString, SupportedLanguageVariant> variants = defaults->languageVariants();
    if (const auto found = variants.find(motherTongue.rawValue()); found != variants.end())
        return found->second;
    log.error("getSelectedLanguage > 🏁 > no language found > fallback to EN_US");
    return SupportedLanguageVariant::en_us;
}

void changeFocusedFieldLanguage(SupportedLanguageVariant variant, std::optional<QString> textFieldInstanceID,
                                const Platform::Logger &log) {
    static constexpr const char *function = "changeLanguage(to:textFieldInstanceID:)";
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
    std::optional<QString> instanceID = std::move(textFieldInstanceID);
    if (focus && !instanceID && focus->element)
        instanceID = textFieldIdentifier(*focus->element, focus->app.appInfo.bundleID);
    if (!focus || !instanceID) {
        log.error("🏁 %s > no instance ID found", function);
        return;
    }
    Checker::shared()->language.set(variant);
    Platform::startOnMainActor([code = variant.rawValue(), instanceID = *instanceID,
                                bundleID = focus->app.appInfo.bundleID]() -> QCoro::Task<void> {
        // The task's captures outlive the hop, so the engine's side may read them where they lie.
        co_await Platform::JSActor::shared()->run(
            [&] { OVCoreTextFields::shared()->changeLanguage(code, instanceID); });
        if (Checker::shared()->isCheckingEnabled())
            co_await CheckerTasks::shared()->checkText(bundleID, true);
    });
}

}  // namespace Orthova
