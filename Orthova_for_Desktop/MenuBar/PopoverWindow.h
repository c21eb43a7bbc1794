#pragma once

#include "Orthova_for_Desktop/Seams/MenuBarExtraController.h"
#include "Platform/Published/Published.h"

#include <QWidget>

class QScrollArea;

namespace Orthova {

// The popover's window: a popup (override-redirect, placed exactly, keyboard grabbed) that an
// outside click or Escape closes. A click that closes it is not replayed, so a click on the
// item while it is open only closes it. Where a popup's grab hears nothing outside it (XWayland
// over native windows), a focused tool window that closes on losing the focus or on Escape. A
// rounded, outlined plate in the popover material's colour (Platform::TranslucentWindow cuts the
// corners without a compositor); content taller than the height limit scrolls. Main thread.
class PopoverWindow final : public QWidget {
    Q_OBJECT

public:
    PopoverWindow();
    ~PopoverWindow() override;

    // Follows the window: true while it is shown.
    Platform::Published<bool> shown{false};

    // The seam's view of this window.
    MenuBarExtraController::Popover &popover() { return m_popover; }

    // Takes content as the window's one child, at its size; the window follows its resizes.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }
    // The tallest the window may be (the screen's available height): taller content scrolls.
    void setHeightLimit(int limit);
    // Whether the content is taller than the window.
    bool isScrolling() const;
    // Whether Qt still takes the window, hidden, for the focused one, where it closes on losing
    // the focus: the loss is told a moment after the window went, and would end a new opening.
    bool holdsFocusItLost() const;

Q_SIGNALS:
    // The window hid, for whatever reason.
    void hidden();
    // The window took another size: the content grew or shrank, or the limit changed.
    void resized();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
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

    void fitContent();

    Handle m_popover{*this};
    QScrollArea *m_scroll;
    QWidget *m_content = nullptr;
    int m_heightLimit;
    // Where popups hear no input outside them: a focused window that closes as it loses the focus.
    bool m_closesOnDeactivation = false;
};

}  // namespace Orthova
