#include "Platform/StatusItem/StatusItemFactory.h"

#include "Platform/StatusItem/Window/WindowStatusItem.h"
#include "Platform/StatusItem/impl/TrayStatusItem.h"

namespace Platform {

namespace {
class QtStatusItemFactory final : public StatusItemFactory {
public:
    bool isTrayAvailable() const override { return TrayStatusItem::isAvailable(); }
    std::unique_ptr<StatusItem> make(StatusItem::Kind kind) override {
        if (kind == StatusItem::Kind::tray)
            return std::make_unique<TrayStatusItem>();
        return std::make_unique<WindowStatusItem>();
    }
};
}  // namespace

std::shared_ptr<StatusItemFactory> StatusItemFactory::makeStandIn() { return std::make_shared<QtStatusItemFactory>(); }

}  // namespace Platform
