#include "Orthova_for_Desktop/Seams/FocusedTextObserver.h"

namespace Orthova {

namespace {
// Keeps its providers and subscribes to neither.
class StandInFocusedTextObserver final : public FocusedTextObserver {
public:
    void start() override {}
};
}  // namespace

std::shared_ptr<FocusedTextObserver> FocusedTextObserver::makeStandIn() {
    return std::make_shared<StandInFocusedTextObserver>();
}

}  // namespace Orthova

#include "moc_FocusedTextObserver.cpp"
