#pragma once

#include "Platform/Services/ServiceSlot.h"

#include <QtGlobal>

#include <functional>
#include <memory>

namespace Orthova {

// Polls the pasteboard for the user's copies. Main actor.
class ClipboardObserver : public Platform::SharedService<ClipboardObserver> {
public:
    virtual ~ClipboardObserver() = default;

    static std::shared_ptr<ClipboardObserver> makeStandIn();

    // Whether the pasteboard change of that count is one of this program's own writes.
    std::function<bool(qint64 changeCount)> ownWriteProvider;
    // Whether window titles must not be inspected now.
    std::function<bool()> titleSuppressionProvider;
};

}  // namespace Orthova
