#pragma once

#include "Orthova_for_Desktop/Seams/CheckerTasks.h"

#include <QStringList>

// Records the checks and repositionings asked for, e.g. "check com.example.app sending".
class RecordingCheckerTasks final : public Orthova::CheckerTasks {
public:
    QCoro::Task<void> checkText(std::optional<QString> app, bool sendToServer, std::function<void()>) override {
        requests << QStringLiteral("check %1%2").arg(app.value_or("nil"), sendToServer ? " sending" : "");
        co_return;
    }
    // Recorded as the check it asks for; the matches written are kept in written.
    QCoro::Task<void> checkAfterWrite(QString app, QList<OVCore::TextError> writtenMatches) override {
        written = std::move(writtenMatches);
        co_await checkText(std::move(app), true, {});
    }
    void cancelCheck() override { ++cancels; }
    QCoro::Task<void> recalculateProposalPositions(std::optional<QString> app) override {
        requests << QStringLiteral("positions %1").arg(app.value_or("nil"));
        co_return;
    }
    QStringList requests;
    QList<OVCore::TextError> written;
    int cancels = 0;
};
