#pragma once

#include "Orthova_for_Desktop/Services/MenuBarExtraController.h"
#include "Platform/Published/Published.h"

#include <QWidget>

namespace Orthova {

// The popover's window: a popup (override-redirect, placed exactly, keyboard grabbed) that an
// outside click or Escape closes. A click that closes it is not replayed, so a click on the
// item while it is open only closes it. Filled opaquely in the popover material's colour, so it
// needs no compositor. Main thread.
class PopoverWindow final : public QWidget {
    Q_OBJECT

public:
    PopoverWindow();
    ~PopoverWindow() override;

    // Follows the window: true while it is shown.
    Platform::Published<bool> shown{false};

    // The seam's view of this window.
    MenuBarExtraController::Popover &popover() { return m_popover; }

    // Takes content as the window's one child, at its size.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

Q_SIGNALS:
    // The window hid, for whatever reason.
    void hidden();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    class Handle final : public MenuBarExtraController::Popover {
    public:
        explicit Handle(PopoverWindow &window) : m_window(window) {}
        bool isShown() const override { return m_window.shown.value(); }
        void close() override { m_window.hide(); }

    private:
        PopoverWindow &m_window;
    };

    Handle m_popover{*this};
    QWidget *m_content = nullptr;
};

}  // namespace Orthova
