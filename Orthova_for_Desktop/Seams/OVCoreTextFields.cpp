#include "Orthova_for_Desktop/Seams/OVCoreTextFields.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

namespace {
// Holds no text fields and makes none.
class StandInTextFields final : public OVCoreTextFields {
public:
    std::shared_ptr<OVCore::OVCoreEnvironment> environment() override { return OVCore::OVCoreEnvironment::shared(); }
    const TextFieldCollection &textFields() override {
        if (!m_empty)
            m_empty = std::make_unique<TextFieldCollection>(10);
        return *m_empty;
    }
    QCoro::Task<std::shared_ptr<OVCore::TextField>> textField(OVCore::TextFieldConfig) override {
        m_notBuiltYet("textField(for:)");
        co_return std::shared_ptr<OVCore::TextField>();
    }
    void changeLanguage(const QString &, const QString &) override { m_notBuiltYet("changeLanguage(to:instanceID:)"); }
    QCoro::Task<void> resetTextFields() override {
        m_notBuiltYet("resetTextFields()");
        co_return;
    }
    void ignoreRule(const QString &, const QString &, const QString &) override {
        m_notBuiltYet("ignoreRule(ruleID:phrase:instanceID:)");
    }
    void addToDictionary(const QString &, const QString &) override {
        m_notBuiltYet("addToDictionary(word:instanceID:)");
    }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("OVCoreTextFields")};
    std::unique_ptr<TextFieldCollection> m_empty;
};
}  // namespace

std::shared_ptr<OVCoreTextFields> OVCoreTextFields::makeStandIn() { return std::make_shared<StandInTextFields>(); }

}  // namespace Orthova
