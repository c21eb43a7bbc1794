#include "Platform/GlobalEvents/GlobalEventMonitor.h"

namespace Platform {

namespace {
class NoGlobalEvents final : public GlobalEventMonitor {
public:
    std::optional<Handle> addGlobalMonitor(uint64_t, Handler) override { return std::nullopt; }
    void removeMonitor(Handle) override {}
    QPointF mouseLocation() const override { return {}; }
};
}  // namespace

std::shared_ptr<GlobalEventMonitor> GlobalEventMonitor::makeStandIn() { return std::make_shared<NoGlobalEvents>(); }

}  // namespace Platform
