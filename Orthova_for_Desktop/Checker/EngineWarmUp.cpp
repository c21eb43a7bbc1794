#include "Orthova_for_Desktop/Checker/EngineWarmUp.h"

#include "OVCore/OVCoreEnvironment.h"
#include "OVCore/TextField.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Checker/CheckTextFieldConfig.h"
#include "Orthova_for_Desktop/Seams/OVCoreTextFields.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Errors/ErrorDescription.h"
#include "Platform/Tasks/JSActor.h"
#include "Platform/Tasks/TaskClock.h"

#include <chrono>

namespace Orthova {

namespace {
const Platform::Logger &engineWarmUpLog() { return appLogger(u"CheckerTasks"); }
}  // namespace

QCoro::Task<void> warmUpCheckingEngine(std::shared_ptr<OVCoreTextFields> textFields, QUrl cloudAddress) {
    // The configuration a field of the focused application would have; its instance is no input's.
    OVCore::TextFieldConfig config =
        checkTextFieldConfig(QStringLiteral("engine_warm_up"), cloudAddress, *AppGroupDefaults::shared());
    const std::shared_ptr<Platform::TaskClock> clock = Platform::TaskClock::shared();
    const auto start = clock->now();
    try {
        co_await Platform::JSActor::shared()->run([&]() -> QCoro::Task<void> {
            const std::shared_ptr<OVCore::OVCoreEnvironment> environment = textFields->environment();
            if (!environment)
                co_return;
            const std::shared_ptr<OVCore::TextField> field =
                co_await OVCore::TextField::create(std::move(config), std::nullopt, environment);
            if (field && field->jsObject().isObject())
                field->destroy();
        });
    } catch (...) {
        // The first check makes its own field and reports what fails there.
        engineWarmUpLog().error("❌ %s > %{public}s", "warmUpCheckingEngine()",
                                Platform::describeError(std::current_exception()));
        co_return;
    }
    engineWarmUpLog().info(
        "%s > the engine is ready after %lld ms", "warmUpCheckingEngine()",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(clock->now() - start).count()));
}

}  // namespace Orthova
