#include "ExperimentsProbe.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "TNExperimentation/ExperimentationController.h"

#include <QTextStream>

using namespace TNExperimentation;

QCoro::Task<void> probeExperiments() {
    const auto controller = std::make_shared<ExperimentationController>(nullptr, Orthova::standardUserDefaults());
    co_await controller->fetch(std::nullopt, TNBase::PlatformType::macOS, false);

    QTextStream out(stdout);
    for (const auto &[name, info] : controller->state().experiments())
        out << name << " = " << info.assignedValue().value_or(QStringLiteral("-")) << '\n';
    const QVariant sessionID = controller->userDefaults().object(QStringLiteral("abIDV2"));
    out << "session id: " << (sessionID.isValid() ? sessionID.toString() : QStringLiteral("-")) << '\n';
}
