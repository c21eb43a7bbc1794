#pragma once

#include "JavascriptRuntime/URLSessionHTTPClient.h"
#include "OVCore/OVCoreEnvironment.h"
#include "Orthova_for_Desktop/Checker/DesktopChecker.h"
#include "Orthova_for_Desktop/Checker/DesktopCheckerTasks.h"
#include "Orthova_for_Desktop/Checker/EngineTextFieldRegistry.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/OVCoreTextFields.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/JSActor.h"

#include <QCoro/QCoroTask>
#include <QUrl>

#include <memory>
#include <optional>

// The services one check passes through, installed for a benchmark against a LocalBackend at
// serverBase: the engine's text fields on the JavaScript actor, a stand-in focus monitor, the
// checker and its tasks. The text fields are made and dropped on the actor, as the program does.
class CheckRoadServices {
public:
    explicit CheckRoadServices(const QUrl &serverBase)
        : installedTasks(Orthova::CheckerTasks::slot(),
                         std::make_shared<Orthova::DesktopCheckerTasks>(
                             Orthova::DesktopCheckerTasks::Neighbours{.checker = checker,
                                                                      .monitor = monitor,
                                                                      .detector = Orthova::LanguageDetector::shared(),
                                                                      .textFields = registry},
                             serverBase.resolved(QUrl("v2/")))) {}
    ~CheckRoadServices() {
        installedFields.reset();
        onActor([&] { registry.reset(); });
    }
    CheckRoadServices(const CheckRoadServices &) = delete;
    CheckRoadServices &operator=(const CheckRoadServices &) = delete;

private:
    template <typename Work>
    static void onActor(Work work) {
        QCoro::waitFor(Platform::JSActor::shared()->run(std::move(work)));
    }
    static std::shared_ptr<Orthova::EngineTextFieldRegistry> makeRegistry() {
        std::shared_ptr<Orthova::EngineTextFieldRegistry> made;
        onActor([&] {
            made = std::make_shared<Orthova::EngineTextFieldRegistry>(std::make_shared<OVCore::OVCoreEnvironment>(
                JavascriptRuntime::URLSessionHTTPClient::shared(), false, OVCore::OVCoreEnvironment::bundleFolder()));
        });
        return made;
    }

    // Installed in this order, and taken down in the reverse one.
    std::shared_ptr<Orthova::EngineTextFieldRegistry> registry = makeRegistry();
    std::optional<Platform::ScopedService<Orthova::OVCoreTextFields>> installedFields{
        std::in_place, Orthova::OVCoreTextFields::slot(), registry};

public:
    const std::shared_ptr<Orthova::AXMonitor> monitor = Orthova::AXMonitor::makeStandIn();
    const std::shared_ptr<Orthova::DesktopChecker> checker = std::make_shared<Orthova::DesktopChecker>(
        Orthova::DesktopChecker::Neighbours{.monitor = monitor,
                                            .detector = Orthova::LanguageDetector::shared(),
                                            .pasteMonitor = Orthova::CopyPasteActionMonitor::shared()});

private:
    const Platform::ScopedService<Orthova::AXMonitor> installedMonitor{Orthova::AXMonitor::slot(), monitor};
    const Platform::ScopedService<Orthova::Checker> installedChecker{Orthova::Checker::slot(), checker};
    const Platform::ScopedService<Orthova::CheckerTasks> installedTasks;
};
