#pragma once

#include "Platform/ServiceUnits/ServiceUnitRunner.h"

#include <optional>

namespace Platform {

// Keeps the commands it is given instead of running them; fails with `failure` when set.
class RecordingServiceUnitRunner final : public ServiceUnitRunner {
public:
    Result<void> run(const QList<QStringList> &commands) override;

    QList<QStringList> commands;
    std::optional<QString> failure;
};

}  // namespace Platform
