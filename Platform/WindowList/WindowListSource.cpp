#include "Platform/WindowList/WindowListSource.h"

#include "Platform/WindowList/X11/X11WindowList.h"

#include <atomic>

namespace {
std::atomic<std::shared_ptr<WindowListSource>> &installed() {
    static std::atomic<std::shared_ptr<WindowListSource>> source{makeX11WindowList()};
    return source;
}
}  // namespace

std::shared_ptr<WindowListSource> WindowListSource::shared() {
    return installed().load();
}

std::shared_ptr<WindowListSource> WindowListSource::exchangeShared(std::shared_ptr<WindowListSource> source) {
    return installed().exchange(std::move(source));
}
