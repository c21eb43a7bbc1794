#include "Orthova_for_Desktop/Installation/DesktopUpdateInstallButton.h"

#include "Orthova_for_Desktop/Seams/UpdateController.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/CircularProgressView.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QHBoxLayout>
#include <QPointer>

namespace Orthova {

using namespace Platform;
using namespace std::chrono_literals;

namespace {
const Logger &updateInstallButtonLog() { return appLogger(u"UpdateInstallButton"); }

// The space before the spinner, where the button's text would start.
constexpr int updateInstallIndicatorPadding = 16;
}  // namespace

DesktopUpdateInstallButton::DesktopUpdateInstallButton(ButtonSize size, QWidget *parent)
    : QWidget(parent),
      m_controller(UpdateController::shared()),
      m_button(new KitButton(PrimaryButton{.size = size, .theme = ButtonTheme::brand})),
      m_indicatorFrame(new QWidget),
      m_indicator(new CircularProgressView(0, 0.35, 0, 0.65s)) {
    setObjectName(QStringLiteral("UpdateInstallButton"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_button);
    // The spinner stands where the button was, after the usual padding.
    row->addWidget(m_indicatorFrame);
    auto *indicatorRow = new QHBoxLayout(m_indicatorFrame);
    indicatorRow->setContentsMargins(updateInstallIndicatorPadding, 0, 0, 0);
    indicatorRow->addWidget(m_indicator);
    connect(m_button, &KitButton::clicked, this, &DesktopUpdateInstallButton::clicked);
    m_controller->isDownloadInProgress.subscribe(this, [this](bool downloading) {
        refresh();
        // A download that ends without a staged update has failed.
        if (m_awaitsReadiness && !downloading)
            checkReadinessLater();
    });
    m_controller->isReadyToInstallUpdateOnRelaunch.subscribe(this, [this](bool ready) {
        refresh();
        if (m_awaitsReadiness && ready)
            checkReadinessLater();
    });
}

DesktopUpdateInstallButton::~DesktopUpdateInstallButton() { stopWaiting(); }

DesktopUpdateInstallButton::State DesktopUpdateInstallButton::state() const {
    if (m_isInstallInProgress || m_controller->isDownloadInProgress.value())
        return State::progress;
    if (m_controller->isReadyToInstallUpdateOnRelaunch.value())
        return State::install;
    return State::download;
}

void DesktopUpdateInstallButton::refresh() {
    const State current = state();
    const bool busy = current == State::progress;
    m_indicatorFrame->setVisible(busy);
    m_button->setVisible(!busy);
    if (!busy)
        m_button->setText(current == State::install ? LocalizedText::UpdaterInstall()
                                                    : LocalizedText::UpdaterDownload());
}

void DesktopUpdateInstallButton::clicked() {
    switch (state()) {
    case State::progress:
        return;
    case State::install:
        updateInstallButtonLog().info("Restarting app to install existing update");
        m_controller->restartApp();
        return;
    case State::download:
        downloadAndInstall();
        return;
    }
}

void DesktopUpdateInstallButton::downloadAndInstall() {
    updateInstallButtonLog().info("Downloading and installing update");
    // At once, so that no second click starts a second request.
    m_isInstallInProgress = true;
    refresh();
    startOnMainActor([self = QPointer(this)]() -> QCoro::Task<void> {
        if (self)
            co_await self->requestInstall();
    });
}

QCoro::Task<void> DesktopUpdateInstallButton::requestInstall() {
    const QPointer self(this);
    const std::shared_ptr<UpdateController> controller = m_controller;
    const bool requested = co_await controller->checkForUpdatesAndInstallImmediately();
    if (!self)
        co_return;
    if (!requested) {
        installFailed();
        co_return;
    }
    awaitReadiness();
}

// Restarting before the update is ready would start the old version again: the restart waits
// for the staged update, and gives up when the download fails or takes too long.
void DesktopUpdateInstallButton::awaitReadiness() {
    if (m_controller->isReadyToInstallUpdateOnRelaunch.value()) {
        m_controller->restartApp();
        return;
    }
    m_awaitsReadiness = true;
    m_readinessDeadline = TaskClock::shared()->schedule(readinessTimeout, this, [this] {
        m_readinessDeadline.reset();
        if (m_awaitsReadiness)
            installFailed();
    });
}

void DesktopUpdateInstallButton::checkReadinessLater() {
    // Once the change's sender has returned: the client announces readiness and may install at
    // once in the same call, and the end of a finished download is reported only after that.
    Platform::queueOn(this, [this] {
        if (!m_awaitsReadiness)
            return;
        if (m_controller->isReadyToInstallUpdateOnRelaunch.value()) {
            stopWaiting();
            m_controller->restartApp();
        } else if (!m_controller->isDownloadInProgress.value()) {
            installFailed();
        }
    });
}

void DesktopUpdateInstallButton::installFailed() {
    stopWaiting();
    updateInstallButtonLog().error("Downloading and installing update failed");
    m_isInstallInProgress = false;
    refresh();
}

void DesktopUpdateInstallButton::stopWaiting() {
    m_awaitsReadiness = false;
    if (m_readinessDeadline)
        TaskClock::shared()->cancel(*std::exchange(m_readinessDeadline, std::nullopt));
}

}  // namespace Orthova

#include "moc_DesktopUpdateInstallButton.cpp"
