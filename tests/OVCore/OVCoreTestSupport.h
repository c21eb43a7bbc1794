#pragma once

// Helpers for the engine bridge tests: environments live on the JSActor, so they are made,
// used and dropped there.

#include "JavascriptRuntime/JsTestSupport.h"
#include "OVCore/OVCoreEnvironment.h"
#include "OVCore/TextField.h"
#include "OVCore/TextFieldError.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>

// A script folder of the engine's layout in a temporary directory.
class ScriptFolder {
public:
    // Writes name.js.
    void write(const QString &name, const QString &script) {
        QFile file(m_dir.filePath(name + QStringLiteral(".js")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script.toUtf8());
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// A configuration with only the fields the engine needs set.
inline OVCore::TextFieldConfig testConfig(const QString &instanceId) {
    OVCore::TextFieldConfig config;
    config.instanceId = instanceId;
    config.checkLevel = QStringLiteral("normal");
    config.motherTongue = QStringLiteral("en-US");
    return config;
}

// The TextFieldError that work throws; fails the test when it throws none.
template <typename Work>
OVCore::TextFieldError textFieldErrorOf(Work work) {
    try {
        work();
    } catch (const OVCore::TextFieldError &error) {
        return error;
    }
    ADD_FAILURE() << "no TextFieldError thrown";
    return OVCore::TextFieldError(OVCore::TextFieldErrorCategory::unspecific);
}

// A script that notes its name in self.loaded when it runs.
inline QString noting(const QString &name) {
    return QStringLiteral("(self.loaded = self.loaded || []).push('%1');").arg(name);
}

// An environment over client made from folder, released on the actor.
class EnvironmentTest : public testing::Test {
protected:
    void TearDown() override {
        onActor([this] {
            fields.clear();
            environment.reset();
        });
    }
    void makeEnvironment(std::shared_ptr<JavascriptRuntime::HTTPClient> client, const QString &folder,
                         bool loadTNGCCore = false) {
        onActor([&] { environment = std::make_shared<OVCore::OVCoreEnvironment>(client, loadTNGCCore, folder); });
    }
    QString evaluate(const QString &script) {
        return onActor([&] { return environment->context().evaluateScript(script).toString(); });
    }
    std::shared_ptr<OVCore::TextField> makeField(const OVCore::TextFieldConfig &config) {
        auto field = TestSupport::runToCompletion(OVCore::TextField::create(config, std::nullopt, environment));
        fields.push_back(field);
        return field;
    }
    // Runs work with the field on the actor.
    template <typename Work>
    auto onField(const std::shared_ptr<OVCore::TextField> &field, Work work) {
        return onActor([&] { return work(*field); });
    }

    std::shared_ptr<OVCore::OVCoreEnvironment> environment;
    std::vector<std::shared_ptr<OVCore::TextField>> fields;
};
