#include "Orthova_for_Desktop/Seams/ClipboardObserver.h"

namespace Orthova {

namespace {
// Keeps its providers and polls nothing.
class StandInClipboardObserver final : public ClipboardObserver {
public:
    void start() override {}
};
}  // namespace

std::shared_ptr<ClipboardObserver> ClipboardObserver::makeStandIn() {
    return std::make_shared<StandInClipboardObserver>();
}

}  // namespace Orthova

#include "moc_ClipboardObserver.cpp"
