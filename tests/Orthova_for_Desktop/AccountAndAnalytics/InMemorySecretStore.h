#pragma once

#include "Orthova_for_Desktop/AccountAndAnalytics/SecretStore.h"

#include <QCoro/QCoroTimer>
#include <QMap>

#include <chrono>

// A keyring in memory. status, when set, is what every call answers instead; with refusesWrites
// a write answers failed, as a keyring whose unlock prompt was cancelled does.
class InMemorySecretStore final : public Orthova::SecretStore {
public:
    QCoro::Task<Reading> read(QString key) override {
        ++reads;
        if (slowReads)
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (status)
            co_return Reading{*status, {}};
        co_return entries.contains(key) ? Reading{Status::found, entries.value(key)} : Reading{Status::notFound, {}};
    }
    QCoro::Task<Status> write(QString key, QString value) override {
        ++writes;
        if (status)
            co_return *status;
        if (refusesWrites)
            co_return Status::failed;
        entries.insert(key, value);
        co_return Status::found;
    }
    QCoro::Task<Status> remove(QString key) override {
        if (status)
            co_return *status;
        entries.remove(key);
        co_return Status::found;
    }

    QCoro::Task<Lock> lock() override { co_return lockState; }

    QMap<QString, QString> entries;
    std::optional<Status> status;
    bool refusesWrites = false;
    // Reads answer only once the event loop has turned.
    bool slowReads = false;
    int reads = 0;
    int writes = 0;
    Lock lockState = Lock::open;
};
