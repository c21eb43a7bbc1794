#include "Platform/WindowList/WindowStacking.h"

#include "Platform/WindowList/Window.h"
#include "Platform/WindowList/WindowListSource.h"

namespace Platform {

namespace {
class WindowListStacking final : public WindowStacking {
public:
    std::vector<StackedWindow> topmostFirst() override {
        std::vector<StackedWindow> stacked;
        for (const QVariantMap &info : WindowListSource::shared()->copyWindowInfo()) {
            const Window window(info);
            if (window.frame && window.ownerPid)
                stacked.push_back({pid_t(*window.ownerPid), *window.frame});
        }
        return stacked;
    }
};
}  // namespace

std::shared_ptr<WindowStacking> WindowStacking::makeStandIn() { return std::make_shared<WindowListStacking>(); }

}  // namespace Platform

#include "moc_WindowStacking.cpp"
