#include "Platform/Workspace/WindowServiceSetup.h"

namespace Platform {

namespace {
class NothingToSetUp final : public WindowServiceSetup {
public:
    void turnOn() override {}
    void logOut() override {}
};
}  // namespace

std::shared_ptr<WindowServiceSetup> WindowServiceSetup::makeStandIn() { return std::make_shared<NothingToSetUp>(); }

}  // namespace Platform
