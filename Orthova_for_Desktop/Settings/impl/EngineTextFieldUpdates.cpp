#include "Orthova_for_Desktop/Settings/impl/EngineTextFieldUpdates.h"

#include "OVCore/TextField.h"
#include "Orthova_for_Desktop/Seams/OVCoreTextFields.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Platform/Tasks/JSActor.h"

namespace Orthova {

QCoro::Task<void> resetEngineTextFields() {
    co_await Platform::JSActor::shared()->run(
        []() -> QCoro::Task<void> { co_await OVCoreTextFields::shared()->resetTextFields(); });
}

// Not a coroutine: GCC 12 frees a coroutine's parameter twice once a lambda capture moved it.
QCoro::Task<void> updateEngineTextFields(std::function<void(OVCore::TextField &)> change) {
    return Platform::JSActor::shared()->run([change = std::move(change)] {
        for (const std::shared_ptr<OVCore::TextField> &field : OVCoreTextFields::shared()->textFields().items())
            change(*field);
    });
}

QCoro::Task<void> followServerType(ServerType type) {
    co_await resetEngineTextFields();
    if (type == ServerType::cloud)
        Tracker::shared()->enableTracking();
    else
        Tracker::shared()->disableTracking();
}

}  // namespace Orthova
