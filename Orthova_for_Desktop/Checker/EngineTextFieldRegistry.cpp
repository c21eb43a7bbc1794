#include "Orthova_for_Desktop/Checker/EngineTextFieldRegistry.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Checker/UnsavedDictionaryWords.h"
#include "Orthova_for_Desktop/Seams/Alerts.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Errors/ErrorDescription.h"
#include "Platform/Tasks/MainActor.h"

#include <QStringList>

namespace Orthova {

using namespace Platform;
using OVCore::TextField;

namespace {

const Logger &engineTextFieldRegistryLog() { return appLogger(u"OVCoreTextFields"); }

// Destroys the engine object of a field that leaves the registry; a field whose object is gone
// already has nothing to destroy.
void destroyField(const std::shared_ptr<TextField> &field) {
    try {
        if (field->jsObject().isObject())
            field->destroy();
    } catch (...) {
        engineTextFieldRegistryLog().error("❌🏁 %s > could not destroy text field: %{public}s", "destroyField(_:)",
                                           describeError(std::current_exception()));
    }
}

QString knownIDs(const QList<std::shared_ptr<TextField>> &fields) {
    QStringList ids;
    for (const std::shared_ptr<TextField> &field : fields)
        ids << field->id();
    return ids.join(QStringLiteral(", "));
}

// Whether the engine's field checks for the account the configuration names: one made before the
// stored sign-in was read, or before a sign-out, would go on sending the token it was made with.
bool checksForTheSameAccount(const TextField &field, const OVCore::TextFieldConfig &config) {
    const auto token = [](const std::optional<OVCore::TextFieldConfig::User> &user) {
        return user ? user->token : QString();
    };
    const std::optional<OVCore::TextFieldConfig> made = field.config();
    return made && token(made->user) == token(config.user);
}

}  // namespace

EngineTextFieldRegistry::EngineTextFieldRegistry(std::shared_ptr<OVCore::OVCoreEnvironment> environment)
    : m_environment(std::move(environment)) {}

EngineTextFieldRegistry::~EngineTextFieldRegistry() = default;

std::unique_ptr<OVCoreTextFields::TextFieldCollection> EngineTextFieldRegistry::makeCollection() {
    return std::make_unique<TextFieldCollection>(capacity, [](std::shared_ptr<TextField> field) -> QCoro::Task<void> {
        destroyField(field);
        co_return;
    });
}

std::shared_ptr<OVCore::OVCoreEnvironment> EngineTextFieldRegistry::environment() {
    if (!m_environment) {
        m_environment = OVCore::OVCoreEnvironment::shared();
        // The paid-plan check after a sign-in may come before any field has named the server.
        m_environment->setEngineServerAddress(AppGroupDefaults::apiBaseURL().toString());
    }
    if (!m_observingWords) {
        m_observingWords = true;
        observeDictionaryWords();
    }
    return m_environment;
}

void EngineTextFieldRegistry::observeDictionaryWords() {
    m_environment->observeDictionaryWords([user = m_user](const QString &word, auto outcome) {
        UnsavedDictionaryWords unsaved(AppGroupDefaults::shared()->defaults());
        if (!unsaved.settled(*user, word, outcome))
            return;
        engineTextFieldRegistryLog().error("%s > the service did not store an added word; it is kept and sent again",
                                           "observeDictionaryWords()");
        startOnMainActor([word]() -> QCoro::Task<void> {
            Alerts::shared()->showDictionaryWordNotSaved(word);
            co_return;
        });
    });
}

void EngineTextFieldRegistry::resendUnsavedWords(TextField &field) {
    if (m_resentFor.contains(*m_user))
        return;
    m_resentFor.insert(*m_user);
    for (const QString &word : UnsavedDictionaryWords(AppGroupDefaults::shared()->defaults()).words(*m_user)) {
        try {
            field.addToDictionary(word);
        } catch (...) {
            engineTextFieldRegistryLog().error("❌🏁 %s > %{public}s", "resendUnsavedWords(_:)",
                                               describeError(std::current_exception()));
        }
    }
}

OVCoreTextFields::TextFieldCollection &EngineTextFieldRegistry::collection() {
    if (!m_textFields)
        m_textFields = makeCollection();
    return *m_textFields;
}

const OVCoreTextFields::TextFieldCollection &EngineTextFieldRegistry::textFields() { return collection(); }

QCoro::Task<std::shared_ptr<TextField>> EngineTextFieldRegistry::textField(OVCore::TextFieldConfig config) {
    const QString id = config.instanceId;
    if (const std::optional<std::shared_ptr<TextField>> existing = collection().firstWithID(id)) {
        if ((*existing)->jsObject().isObject() && checksForTheSameAccount(**existing, config))
            co_return *existing;
    }
    // Gone first, so that destroying the old field cannot unbind the new one.
    co_await collection().removeWithID(id);
    std::shared_ptr<TextField> field;
    try {
        field = co_await TextField::create(std::move(config), std::nullopt, environment());
    } catch (...) {
        field.reset();
    }
    // An engine that made no object answered nothing usable.
    if (!field || !field->jsObject().isObject()) {
        engineTextFieldRegistryLog().error("❌🏁 %s > Could not construct TextField (null response)", "textField(for:)");
        co_return std::shared_ptr<OVCore::TextField>();
    }
    try {
        field->setForceLangCheck(true);
    } catch (...) {
        engineTextFieldRegistryLog().error("❌🏁 %s > %{public}s", "textField(for:)",
                                           describeError(std::current_exception()));
    }
    ignoreAgain(*field);
    *m_user = field->config() && field->config()->user ? field->config()->user->email : QString();
    resendUnsavedWords(*field);
    co_await collection().add(field);
    forgetIgnoresOfGoneInputs();
    co_return field;
}

void EngineTextFieldRegistry::ignoreAgain(TextField &field) const {
    for (const IgnoredRule &rule : m_ignoredRules.value(field.id())) {
        try {
            field.ignoreRule(rule);
        } catch (...) {
            engineTextFieldRegistryLog().error("❌🏁 %s > %{public}s", "textField(for:)",
                                               describeError(std::current_exception()));
        }
    }
}

void EngineTextFieldRegistry::forgetIgnoresOfGoneInputs() {
    // A reset drops every field while their inputs stay: only many more inputs than fields let
    // the ignores of inputs no longer registered go.
    if (m_ignoredRules.size() <= 4 * capacity)
        return;
    for (auto entry = m_ignoredRules.begin(); entry != m_ignoredRules.end();)
        entry = collection().firstWithID(entry.key()) ? std::next(entry) : m_ignoredRules.erase(entry);
}

void EngineTextFieldRegistry::changeLanguage(const QString &code, const QString &instanceID) {
    const std::optional<std::shared_ptr<TextField>> field = collection().firstWithID(instanceID);
    if (!field) {
        engineTextFieldRegistryLog().error("❌🏁 %s > no TextField found with ID %s, known IDs: %s",
                                           "changeLanguage(to:instanceID:)", instanceID,
                                           knownIDs(collection().items()));
        return;
    }
    try {
        (*field)->setLanguage(code, QString());
    } catch (...) {
        engineTextFieldRegistryLog().error("❌🏁 %s > %{public}s", "changeLanguage(to:instanceID:)",
                                           describeError(std::current_exception()));
    }
}

QCoro::Task<void> EngineTextFieldRegistry::resetTextFields() {
    if (collection().items().isEmpty())
        co_return;
    const std::unique_ptr<TextFieldCollection> dropped = std::exchange(m_textFields, makeCollection());
    for (const std::shared_ptr<TextField> &field : dropped->items())
        destroyField(field);
}

void EngineTextFieldRegistry::ignoreRule(const QString &ruleID, const QString &phrase, const QString &instanceID) {
    const char *function = "ignoreRule(ruleID:phrase:instanceID:)";
    const std::optional<std::shared_ptr<TextField>> field = collection().firstWithID(instanceID);
    if (!field) {
        engineTextFieldRegistryLog().error("%s > no textfield with instance ID: %s", function, instanceID);
        return;
    }
    engineTextFieldRegistryLog().info("%s > phrase: %s", function, phrase);
    const IgnoredRule rule{{QStringLiteral("id"), ruleID},
                           {QStringLiteral("language"), QStringLiteral("*")},
                           {QStringLiteral("phrase"), phrase}};
    m_ignoredRules[instanceID].append(rule);
    try {
        (*field)->ignoreRule(rule);
    } catch (...) {
        engineTextFieldRegistryLog().error("❌🏁 %s > %{public}s", function, describeError(std::current_exception()));
    }
}

void EngineTextFieldRegistry::addToDictionary(const QString &word, const QString &instanceID) {
    const char *function = "addToDictionary(word:instanceID:)";
    const std::optional<std::shared_ptr<TextField>> field = collection().firstWithID(instanceID);
    if (!field) {
        engineTextFieldRegistryLog().error("%s > no textfield with instance ID: %s", function, instanceID);
        return;
    }
    engineTextFieldRegistryLog().info("%s > word: %s", function, word);
    try {
        (*field)->addToDictionary(word);
    } catch (...) {
        engineTextFieldRegistryLog().error("❌🏁 %s > %{public}s", function, describeError(std::current_exception()));
    }
}

}  // namespace Orthova
