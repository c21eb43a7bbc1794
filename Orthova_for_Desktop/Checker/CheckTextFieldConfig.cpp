#include "Orthova_for_Desktop/Checker/CheckTextFieldConfig.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/Checker/EnablePremiumRecommendationsExperiment.h"
#include "Orthova_for_Desktop/Languages/SupportedLanguage.h"
#include "Orthova_for_Desktop/Seams/ServerType.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Platform/Configuration/ServiceAddress.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "TNExperimentation/ExperimentationController.h"

namespace Orthova {

namespace {

const QString localServerAddress = QStringLiteral("http://localhost:8081/v2/");

// Where the token may go: the configured cloud address or this machine.
bool mayReceiveToken(const std::optional<QString> &address, const QUrl &cloudAddress) {
    if (!address)
        return false;
    const QUrl url(*address);
    return url == cloudAddress || Platform::ServiceAddress::isLocalBackend(url);
}

std::optional<OVCore::TextFieldConfig::User> signedInUser() {
    const std::shared_ptr<UserAccountStore> account = UserAccountStore::shared();
    const std::optional<QString> token = account->token();
    if (!token)
        return std::nullopt;
    return OVCore::TextFieldConfig::User{account->username().value_or(QString()), *token};
}

QString motherTongue(const AppGroupDefaults &defaults) {
    const QString stored = defaults.motherTongue().value_or(QString());
    const std::optional<SupportedLanguage> language = SupportedLanguage::fromRawValue(stored);
    return language ? language->rawValue() : QStringLiteral("none");
}

}  // namespace

std::optional<QString> checkingServerAddress(const QUrl &cloudAddress, const AppGroupDefaults &defaults) {
    switch (ServerType::fromRawValue(defaults.serverType()).value_or(ServerType::cloud).value()) {
    case ServerType::local:
        return localServerAddress;
    case ServerType::other: {
        const QString custom = defaults.customServerURL();
        return custom.isEmpty() ? std::nullopt : std::optional(custom);
    }
    case ServerType::cloud:
        break;
    }
    return cloudAddress.toString();
}

OVCore::TextFieldConfig checkTextFieldConfig(const QString &instanceId, const QUrl &cloudAddress,
                                             const AppGroupDefaults &defaults) {
    OVCore::TextFieldConfig config;
    config.instanceId = instanceId;
    config.apiServerUrl = checkingServerAddress(cloudAddress, defaults);
    if (mayReceiveToken(config.apiServerUrl, cloudAddress))
        config.user = signedInUser();
    config.isPremium = defaults.defaults().boolForKey(PreferenceKey::hasPremiumSubscription);
    for (const PreferredUserLanguage &language : defaults.preferredLanguages())
        config.preferredLanguages << language.rawValue();
    config.forcePreferredLanguages = defaults.forcePreferredLanguages();
    config.motherTongue = motherTongue(defaults);
    for (const auto &[language, variant] : defaults.languageVariants())
        config.languageVariants.insert(language, variant.rawValue());
    // Picky matches always come back, so that switching picky mode on shows them without a recheck.
    const OVCore::CheckLevel level = defaults.defaults().boolForKey(PreferenceKey::globalPickyMode)
                                         ? OVCore::CheckLevel::picky
                                         : OVCore::CheckLevel::hiddenPicky;
    config.checkLevel = level.rawValue();
    config.disableRecommendations =
        !TNExperimentation::ExperimentationController::value<EnablePremiumRecommendationsExperiment>();
    config.version = Bundle::main().versionString();
    return config;
}

}  // namespace Orthova
