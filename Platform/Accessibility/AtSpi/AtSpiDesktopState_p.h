#pragma once

// What the AT-SPI back end keeps between requests: the applications, what it learnt of their
// toolkits and windows, this turn's texts and the focus each application announced.
#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/AtSpi/AtSpiTextUnits.h"
#include "Platform/Accessibility/AtSpi/AtSpiToolkit.h"
#include "Platform/Accessibility/AtSpi/impl/AtSpiApplications.h"

#include <QHash>
#include <QObject>
#include <QSizeF>
#include <QString>

#include <memory>
#include <unordered_map>
#include <utility>

namespace Platform {

class X11Workspace;

struct AtSpiDesktopState {
    AtSpiDesktopState(QObject &owner, std::shared_ptr<X11Workspace> workspace)
        : owner(owner), workspace(std::move(workspace)), applications(owner, requests, [this](pid_t pid) {
              focusRecords.erase(pid);
              toolkits.remove(pid);
          }) {}

    static constexpr qsizetype windowMarginsKept = 64;

    QObject &owner;                           // queued work runs while it lives
    std::shared_ptr<X11Workspace> workspace;  // may be null
    int requests = 0;                         // calls made to other applications
    AtSpiApplications applications;
    QHash<pid_t, AtSpiToolkit> toolkits;
    QHash<uint32_t, std::pair<QSizeF, AtSpiFrameMargins>> windowMargins;  // by X window
    QHash<QString, AtSpiTextUnits> texts;  // this event-loop turn's texts, by bus name + path
    bool textsClearScheduled = false;
    std::unordered_map<pid_t, AXUIElement> focusRecords;
};

}  // namespace Platform
