#pragma once

#include "Orthova_for_Desktop/UIKit/WindowActionDelegate.h"

#include <QRect>
#include <QWidget>

#include <memory>

namespace Orthova {

// A window that floats above other applications' windows without taking the focus from them
// (makeFloatingWindow); the menu-bar hint lives in one. Its owner sets the content, the
// background and the accessible name.
//
// The always-on-top state also stands in for sharing a full-screen application's space: X11
// has no separate "full-screen auxiliary" behaviour.
class FloatingPanel : public QWidget {
    Q_OBJECT
public:
    // A clear background shows only what the content paints (Platform::TranslucentWindow).
    enum class Background {
        opaque,
        clear
    };

    // contentRect: the panel's geometry (empty until the owner sizes it); allowsFocus: whether
    // it may take the keyboard focus; hasControls: kept for the owner, read by nothing here.
    FloatingPanel(const QRect &contentRect, bool allowsFocus, bool hasControls,
                  std::weak_ptr<WindowActionDelegate> windowActionDelegate = {},
                  Background background = Background::opaque);

    // Hears about actions in the panel; the panel keeps it without owning it and calls none of
    // its operations itself.
    std::weak_ptr<WindowActionDelegate> windowActionDelegate;

    bool allowsFocus() const { return m_allowsFocus; }
    bool hasControls() const { return m_hasControls; }
    // Whether the panel may hold the keyboard focus: allowsFocus.
    bool canBecomeKeyWindow() const { return m_allowsFocus; }
    // Never: the panel is never the application's main window.
    bool canBecomeMainWindow() const { return false; }

private:
    bool m_allowsFocus;
    bool m_hasControls;
};

}  // namespace Orthova
