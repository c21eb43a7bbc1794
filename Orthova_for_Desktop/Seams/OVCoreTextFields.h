#pragma once

#include "OVCore/OVCoreEnvironment.h"
#include "OVCore/TextField.h"
#include "OVCore/TextFieldConfig.h"
#include "Orthova_for_Desktop/Utilities/CappedCollection.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace Orthova {

// The registry of the checking engine's text fields, one per observed input, at most ten.
// Lives on the JSActor: call every member there (main-thread callers hop with
// JSActor::shared()->run). Nothing throws.
class OVCoreTextFields : public Platform::SharedService<OVCoreTextFields> {
public:
    using TextFieldCollection = CappedCollection<std::shared_ptr<OVCore::TextField>>;

    virtual ~OVCoreTextFields() = default;

    static std::shared_ptr<OVCoreTextFields> makeStandIn();

    // The environment whose context runs the engine.
    virtual std::shared_ptr<OVCore::OVCoreEnvironment> environment() = 0;
    // The live text fields, newest first; identified by their instance ids.
    virtual const TextFieldCollection &textFields() = 0;
    // The field for the configuration's instance id: the registered one while its engine
    // object lives and was made for the configuration's account, else a new one; null when the
    // engine cannot make one.
    virtual QCoro::Task<std::shared_ptr<OVCore::TextField>> textField(OVCore::TextFieldConfig config) = 0;
    // Sets the language of the field with that instance id; logs the known ids when none.
    virtual void changeLanguage(const QString &code, const QString &instanceID) = 0;
    // Drops every text field; the next check makes them again from the current settings.
    virtual QCoro::Task<void> resetTextFields() = 0;
    // Ignores the rule for the phrase in the field with that instance id.
    virtual void ignoreRule(const QString &ruleID, const QString &phrase, const QString &instanceID) = 0;
    // Adds the word to the dictionary through the field with that instance id.
    virtual void addToDictionary(const QString &word, const QString &instanceID) = 0;
};

}  // namespace Orthova
