#pragma once

#include "Orthova_for_Desktop/UIKit/ButtonSize.h"
#include "Platform/Tasks/TaskClock.h"

#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

namespace Orthova {

class CircularProgressView;
class KitButton;
class UpdateController;

// The update card's install button: restarts into an update that is ready, or downloads one
// and restarts once it is ready; a spinner while a download or an install request runs. It
// follows the shared update controller. Main thread.
class DesktopUpdateInstallButton final : public QWidget {
    Q_OBJECT

public:
    enum class State {
        progress,
        install,
        download
    };

    // How long a requested download may take to be ready before the button gives up.
    static constexpr std::chrono::seconds readinessTimeout{60};

    explicit DesktopUpdateInstallButton(ButtonSize size, QWidget *parent = nullptr);
    ~DesktopUpdateInstallButton() override;

    // The update card's factory.
    static QWidget *make(ButtonSize size) { return new DesktopUpdateInstallButton(size); }

    State state() const;
    KitButton *button() const { return m_button; }
    CircularProgressView *indicator() const { return m_indicator; }

private:
    void refresh();
    void clicked();
    void downloadAndInstall();
    QCoro::Task<void> requestInstall();
    void awaitReadiness();
    void checkReadinessLater();
    void installFailed();
    void stopWaiting();

    std::shared_ptr<UpdateController> m_controller;
    KitButton *m_button;
    QWidget *m_indicatorFrame;
    CircularProgressView *m_indicator;
    bool m_isInstallInProgress = false;
    bool m_awaitsReadiness = false;
    std::optional<Platform::TimerId> m_readinessDeadline;
};

}  // namespace Orthova
