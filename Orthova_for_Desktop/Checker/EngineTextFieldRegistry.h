#pragma once

#include "Orthova_for_Desktop/Seams/OVCoreTextFields.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <memory>

namespace Orthova {

// The engine text fields of the observed inputs, at most ten, newest first. A field that
// leaves the registry, evicted or dropped with the whole collection, is destroyed, so its
// engine object does not outlive it. The rules ignored in an input are kept by its instance id
// and given to a field made again for it (after a sign-in, a sign-out or a reset), which would
// otherwise underline them anew. An added word the service could not store is kept
// (UnsavedDictionaryWords), the user told once, and sent again by the user's first field after
// a start. Made and used on the JSActor.
class EngineTextFieldRegistry final : public OVCoreTextFields {
public:
    static constexpr qsizetype capacity = 10;

    // Over environment; the process's shared environment (made on first use) when null.
    explicit EngineTextFieldRegistry(std::shared_ptr<OVCore::OVCoreEnvironment> environment = nullptr);
    ~EngineTextFieldRegistry() override;

    std::shared_ptr<OVCore::OVCoreEnvironment> environment() override;
    const TextFieldCollection &textFields() override;
    QCoro::Task<std::shared_ptr<OVCore::TextField>> textField(OVCore::TextFieldConfig config) override;
    void changeLanguage(const QString &code, const QString &instanceID) override;
    QCoro::Task<void> resetTextFields() override;
    void ignoreRule(const QString &ruleID, const QString &phrase, const QString &instanceID) override;
    void addToDictionary(const QString &word, const QString &instanceID) override;

private:
    using IgnoredRule = QMap<QString, QString>;

    TextFieldCollection &collection();
    static std::unique_ptr<TextFieldCollection> makeCollection();
    // Tells a field made anew of the rules ignored in its input.
    void ignoreAgain(OVCore::TextField &field) const;
    // Keeps the ignores of the inputs now registered once they are more than a few.
    void forgetIgnoresOfGoneInputs();
    void observeDictionaryWords();
    void resendUnsavedWords(OVCore::TextField &field);

    std::shared_ptr<OVCore::OVCoreEnvironment> m_environment;
    // Made on first use, on the actor, which it is then confined to.
    std::unique_ptr<TextFieldCollection> m_textFields;
    // By instance id, in the order they were ignored.
    QHash<QString, QList<IgnoredRule>> m_ignoredRules;
    bool m_observingWords = false;
    // The user of the newest field, whose added words the engine is sending; shared with the
    // environment's observer, which the shared environment keeps past the registry.
    std::shared_ptr<QString> m_user = std::make_shared<QString>();
    // The users whose unsaved words a field took again since the start.
    QSet<QString> m_resentFor;
};

}  // namespace Orthova
