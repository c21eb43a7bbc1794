#include "SidebarControllerDesktop.h"

#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantTitleBar.h"
#include "Orthova_for_Desktop/UIKit/LanguagePickerView.h"
#include "Orthova_for_Desktop/X11Probes.h"
#include "support/ChildSuite.h"
#include "support/HostWindow.h"
#include "support/WaitFor.h"

#include <QMenu>
#include <QToolButton>

using namespace Orthova;
using namespace TestSupport;

namespace {

TEST(EditorAssistantWindowX11, UnderXvfbWithOpenbox) {
    if (!requirePrograms(
            {QStringLiteral("Xvfb"), QStringLiteral("openbox"), QStringLiteral("xdotool"), QStringLiteral("xprop")}))
        return;
    EXPECT_EQ(runSuiteUnderXvfb(QStringLiteral("SidebarUnderX11")), 0);
}

// Under X11 ----------------------------------------------------------------------------------

void sidebarXdotool(const QStringList &arguments) { X11Probes::run(QStringLiteral("xdotool"), arguments); }

void sidebarPointerTo(const QPoint &global) {
    sidebarXdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                    QString::number(global.y())});
}

void sidebarClickAt(const QPoint &global) {
    sidebarPointerTo(global);
    sidebarXdotool({QStringLiteral("click"), QStringLiteral("1")});
}

// Lets the window manager and the server answer what just happened.
void sidebarSettle() {
    waitFor([] { return false; }, 300);
}

// Five pointer steps from start, each answered before the next, as a hand drags.
void sidebarDragThrough(const QPoint &start, const QPoint &step) {
    for (int count = 1; count <= 5; ++count) {
        sidebarPointerTo(start + step * count);
        sidebarSettle();
    }
}

class SidebarUnderX11 : public SidebarControllerDesktop {
protected:
    SidebarUnderX11() { TestSupport::requireChild(); }
    void SetUp() override {
        ASSERT_TRUE(host.start(30000));
        ASSERT_TRUE(waitFor([&] { return X11Probes::activeWindow() == host.windowId(); })) << X11Probes::activeWindow();
        focusOn(sidebarWriter, addText(launch(sidebarWriter), QStringLiteral("AXTextArea"), QStringLiteral("Hi")));
        controller = DesktopEditorAssistantController::make(neighbours());
        drive(controller->showAssistant(EditorAssistantOpenSource::widget));
        ASSERT_TRUE(waitFor([&] { return panel().windowHandle()->isExposed(); }));
        sidebarSettle();
    }
    EditorAssistantWindow &panel() const { return controller->floatingWindow(); }
    EditorAssistantTitleBar &titleBar() const { return *controller->assistantView().titleBar(); }
    static QPoint centreOf(const QWidget &widget) { return widget.mapToGlobal(widget.rect().center()); }

    // Clicks the entry of the menu the button opens, from within the menu's own event loop.
    void pickFromMenu(QWidget &button, QMenu &menu, const std::function<QAction *()> &entry) {
        const QMetaObject::Connection shown = QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&] {
            QMetaObject::invokeMethod(
                &menu,
                [&] {
                    QAction *action = entry();
                    sidebarClickAt(menu.mapToGlobal(menu.actionGeometry(action).center()));
                },
                Qt::QueuedConnection);
        });
        bool picked = false;
        const QMetaObject::Connection triggered =
            QObject::connect(&menu, &QMenu::triggered, &menu, [&](QAction *) { picked = true; });
        sidebarClickAt(centreOf(button));
        EXPECT_TRUE(waitFor([&] { return picked; }, 20000));
        QObject::disconnect(shown);
        QObject::disconnect(triggered);
        sidebarSettle();
    }
    // The host still has the keyboard: typed text lands in it.
    void expectHostTypes(const QString &text) {
        EXPECT_EQ(X11Probes::activeWindow(), host.windowId());
        sidebarXdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"), text});
        typed += text;
        EXPECT_TRUE(host.waitForText(typed, 20000)) << host.text().toStdString();
    }

    HostWindow host;
    QString typed;
    std::shared_ptr<DesktopEditorAssistantController> controller;
};
TESTSUPPORT_CHILD_CASES("SidebarUnderX11.*");

TEST_F(SidebarUnderX11, OpeningClickingAndBothMenusLeaveTheKeyboardWithTheHost) {
    expectHostTypes(QStringLiteral("a"));
    sidebarClickAt(panel().mapToGlobal(QPoint(panel().width() / 2, panel().height() / 2)));
    sidebarSettle();
    EXPECT_EQ(menuBar->shownPopover.closes, 1);
    expectHostTypes(QStringLiteral("b"));

    LanguagePickerView &picker = *titleBar().languagePicker();
    pickFromMenu(picker, *picker.menu(), [&] {
        for (QAction *action : picker.menu()->actions())
            if (action->isCheckable() && !action->isChecked())
                return action;
        return picker.menu()->actions().constFirst();
    });
    EXPECT_TRUE(waitFor([&] { return textFields->calls().size() == 1; }))
        << textFields->calls().join(", ").toStdString();
    expectHostTypes(QStringLiteral("c"));

    pickFromMenu(*titleBar().optionsButton(), *titleBar().optionsMenu(),
                 [&] { return titleBar().optionsMenu()->actions().at(1); });
    EXPECT_TRUE(waitFor([&] { return !settings->tabs.isEmpty(); }));
    expectHostTypes(QStringLiteral("d"));
}

TEST_F(SidebarUnderX11, StaysAboveOtherWindows) {
    QString states;
    EXPECT_TRUE(waitFor([&] {
        states = X11Probes::run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(panel().winId()),
                                                          QStringLiteral("_NET_WM_STATE")});
        return states.contains(QStringLiteral("_NET_WM_STATE_ABOVE"));
    })) << states.toStdString();
    EXPECT_TRUE(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"))) << states.toStdString();
}

TEST_F(SidebarUnderX11, ADragOnTheTitleBarMovesThePanelAndOneOnTheBorderResizesItWithinTheLimits) {
    const QRect before = panel().geometry();
    const QPoint grab = panel().mapToGlobal(QPoint(EditorAssistantTitleBar::windowButtonsRoom - 10, 20));
    sidebarPointerTo(grab);
    sidebarXdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    sidebarSettle();
    sidebarDragThrough(grab, QPoint(20, 10));
    sidebarXdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    // The window manager takes the panel from where the pointer was once the drag began.
    EXPECT_TRUE(waitFor([&] {
        const QPoint moved = panel().geometry().topLeft() - before.topLeft();
        return moved.x() >= 60 && moved.y() >= 30;
    })) << before.x()
        << "," << before.y() << " -> " << panel().geometry().x() << "," << panel().geometry().y();
    EXPECT_EQ(panel().size(), before.size());

    const QRect moved = panel().geometry();
    const QPoint edge = panel().mapToGlobal(QPoint(panel().width() - 2, panel().height() / 2));
    sidebarPointerTo(edge);
    sidebarXdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    sidebarSettle();
    sidebarDragThrough(edge, QPoint(40, 0));
    sidebarXdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    EXPECT_TRUE(waitFor([&] { return panel().width() == EditorAssistantWindow::maximumFrameSize.width(); }))
        << moved.x() << "," << moved.width() << " -> " << panel().geometry().x() << "," << panel().width()
        << " pressed at " << edge.x();
    EXPECT_EQ(panel().geometry().left(), moved.left());
    EXPECT_EQ(X11Probes::activeWindow(), host.windowId());
}

}  // namespace
