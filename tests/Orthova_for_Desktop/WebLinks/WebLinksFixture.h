#pragma once

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/SilentTracker.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Workspace/Simulated/SimulatedWorkspace.h"
#include "support/TemporarySettings.h"

#include <QLocale>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <vector>

// One recorded analytics event: its name, context and properties.
struct RecordedEvent {
    Orthova::TrackerEvent event;
    std::optional<Orthova::TrackerContext> context;
    QVariantMap properties;
};

class EventRecordingTracker final : public SilentTracker {
public:
    void trackAmplitudeEvent(Orthova::TrackerEvent event, std::optional<Orthova::TrackerContext> context, bool,
                             EventType, std::optional<QString>, QVariant, QVariantMap properties) override {
        events.push_back({event, context, std::move(properties)});
    }
    std::vector<RecordedEvent> events;
};

// A signed-in account, or none.
class FixedAccountStore final : public Orthova::UserAccountStore {
public:
    QCoro::Task<bool> loadToken() override { co_return true; }
    std::optional<QString> token() const override { return std::nullopt; }
    std::optional<QString> username() const override { return username_; }
    std::optional<qint64> userId() const override { return userId_; }
    bool isLoggedIn() const override { return username_.has_value(); }
    void setCredentials(const QString &, const QString &, qint64) override {}
    void clearCredentials() override {}
    std::optional<QString> username_;
    std::optional<qint64> userId_;
};

// Sets the default locale for the fixture's lifetime.
class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(m_previous); }
    ScopedLocale(const ScopedLocale &) = delete;
    ScopedLocale &operator=(const ScopedLocale &) = delete;

private:
    QLocale m_previous;
};

// The configuration, settings, account, tracker and simulated workspace the links read.
class WebLinksFixture : public TemporarySettings<> {
protected:
    WebLinksFixture() : TemporarySettings(QStringLiteral("WebLinksTest")) {}

    void SetUp() override {
        TemporarySettings::SetUp();
        m_scopedDefaults.emplace(Orthova::AppGroupDefaults::slot(), store);
        configure({{"web_url", "https://web.example"}});
    }
    void TearDown() override { m_scopedDefaults.reset(); }

    void configure(const nlohmann::json &file) {
        m_scopedConfiguration.reset();
        m_scopedConfiguration.emplace(
            Platform::Configuration::slot(),
            std::make_shared<Platform::Configuration>(Platform::Configuration::fromSources(file, {})));
    }

    std::shared_ptr<EventRecordingTracker> tracker = std::make_shared<EventRecordingTracker>();
    std::shared_ptr<FixedAccountStore> account = std::make_shared<FixedAccountStore>();
    std::shared_ptr<Platform::SimulatedDesktop> desktop = Platform::SimulatedDesktop::create();
    std::shared_ptr<Platform::SimulatedWorkspace> workspace = std::make_shared<Platform::SimulatedWorkspace>(desktop);
    Platform::ScopedService<Orthova::Tracker> scopedTracker{Orthova::Tracker::slot(), tracker};
    Platform::ScopedService<Orthova::UserAccountStore> scopedAccount{Orthova::UserAccountStore::slot(), account};
    Platform::ScopedService<Platform::Workspace> scopedWorkspace{Platform::Workspace::slot(), workspace};

private:
    std::optional<Platform::ScopedService<Orthova::AppGroupDefaults>> m_scopedDefaults;
    std::optional<Platform::ScopedService<Platform::Configuration>> m_scopedConfiguration;
};
