#pragma once

// For the application's tests only: it needs the settings store of the application library.

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "support/TemporaryXdgHome.h"

#include <gtest/gtest.h>

#include <memory>

// A fixture base: a store over a fresh settings suite, in a settings folder
// ($XDG_CONFIG_HOME) of the test's own.
template <typename Base = testing::Test>
class TemporarySettings : public Base {
protected:
    explicit TemporarySettings(QString suiteName) : m_suiteName(std::move(suiteName)) {}

    void SetUp() override {
        ASSERT_TRUE(settingsFolder.isValid());
        Platform::Result<std::unique_ptr<Platform::UserDefaults>> defaults = Platform::UserDefaults::open(m_suiteName);
        ASSERT_TRUE(defaults);
        store = std::make_shared<Orthova::AppGroupDefaults>(std::move(*defaults));
    }

    TemporaryXdgHome settingsFolder{"XDG_CONFIG_HOME"};
    std::shared_ptr<Orthova::AppGroupDefaults> store;

private:
    QString m_suiteName;
};
