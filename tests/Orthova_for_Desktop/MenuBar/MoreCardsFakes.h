#pragma once

// The seams the popover's application, pause and settings cards call, each recording what was
// asked of it.

#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/EditorAssistantController.h"
#include "Orthova_for_Desktop/Seams/OVCoreTextFields.h"

#include <QStringList>

// A checker whose checking is enabled or not as the test says.
class SwitchableChecker final : public Orthova::Checker {
public:
    bool isCheckingEnabled() override { return checkingEnabled; }
    ContentParser::AXContentParser *slackParser() override { return nullptr; }
    QList<QRectF> boundsForSentenceRange(const Orthova::SentenceRange &) override { return {}; }
    bool checkingEnabled = true;
};

// Holds no engine fields; records the language changes, e.g. "de-DE on field-1".
class LanguageRecordingTextFields final : public Orthova::OVCoreTextFields {
public:
    std::shared_ptr<OVCore::OVCoreEnvironment> environment() override { return nullptr; }
    const TextFieldCollection &textFields() override { return m_fields; }
    QCoro::Task<std::shared_ptr<OVCore::TextField>> textField(OVCore::TextFieldConfig) override {
        co_return std::shared_ptr<OVCore::TextField>();
    }
    QCoro::Task<void> resetTextFields() override { co_return; }
    void changeLanguage(const QString &code, const QString &instanceID) override {
        changes << QStringLiteral("%1 on %2").arg(code, instanceID);
    }
    void ignoreRule(const QString &, const QString &, const QString &) override {}
    void addToDictionary(const QString &, const QString &) override {}
    QStringList changes;

private:
    TextFieldCollection m_fields{10};
};

class RecordingAssistantSidebar final : public Orthova::EditorAssistantController {
public:
    bool isFloatingWindowVisible() const override { return false; }
    void closeFloatingWindow() override {}
    QCoro::Task<void> showAssistant(Orthova::EditorAssistantOpenSource source) override {
        sources.push_back(source);
        co_return;
    }
    std::vector<Orthova::EditorAssistantOpenSource> sources;
};

#include "Orthova_for_Desktop/Seams/BrowserExtensionDetector.h"

// Answers whether the extension is installed as the test says, and counts the questions.
class FixedExtensionDetector final : public Orthova::BrowserExtensionDetector {
public:
    QCoro::Task<std::optional<QString>> defaultBrowserIdentifier() override { co_return std::nullopt; }
    QCoro::Task<bool> isExtensionInstalled(QString bundleID) override {
        asked << bundleID;
        co_return installed;
    }
    bool installed = false;
    QStringList asked;
};
