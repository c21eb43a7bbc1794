// The floating widget as main() wires it, on a private desktop beside the text host: it sits
// at the editor's bottom-right, keeps the point the user drags it to for that application, and
// widens with the settings button under the pointer.
#include "Orthova_for_Desktop/FloatingWidget/DesktopWidgetController.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetGeometryState.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetState.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetButton.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetSnapping.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetSnappingController.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetView.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetWindow.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "ProgramOnDesktopSuite.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"
#include "support/WaitFor.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace Orthova;
using TestSupport::waitFor;

namespace {

TEST(WidgetEndToEndSession, RunsOnTheRealDesktop) {
    if (!TestSupport::requireDesktopPrograms())
        return;
    if (!TestSupport::requirePrograms({QStringLiteral("xdotool")}))
        return;
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("WidgetEndToEnd"), 300000), 0);
}

bool widgetEndToEndXdotool(const QStringList &arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}
QString widgetEndToEndNumber(qreal value) { return QString::number(qRound(value)); }

class WidgetEndToEnd : public ProgramOnDesktopSuite {
protected:
    void focus(const char *field) {
        ASSERT_EQ(host.send({{"command", "focus"}, {"field", field}}).value("ok", false), true) << field;
    }
    static bool focusedOn(const QString &role) {
        const auto current = AXMonitor::shared()->focus.value();
        return current && current->description() == QStringLiteral("{%1 in text-host (supported)}").arg(role);
    }
    static QRectF snapPoint(int index) {
        const auto geometry = WidgetGeometryState::shared();
        return WidgetSnapping::snapPoints(geometry->editorFrame.value(), geometry->screenFrame.value())[index];
    }
    static bool restsAt(int index) {
        const auto geometry = WidgetGeometryState::shared();
        return !geometry->editorFrame.value().isEmpty() &&
               geometry->widgetFrame.value().topLeft() == snapPoint(index).topLeft();
    }
};
TESTSUPPORT_CHILD_CASES("WidgetEndToEnd.*");

TEST_F(WidgetEndToEnd, TheWidgetSitsAtTheEditorsCornerAndKeepsTheDraggedPoint) {
    auto *controller = dynamic_cast<DesktopWidgetController *>(WidgetController::shared().get());
    ASSERT_TRUE(controller) << "the widget controller is not installed";
    host.send({{"command", "move"}, {"x", 200}, {"y", 160}});
    focus("Editor");
    ASSERT_TRUE(waitFor([] { return focusedOn(QStringLiteral("AXTextArea")); }, 30000));
    WidgetWindow &window = controller->window();
    EXPECT_TRUE(waitFor([&] { return window.isVisible() && restsAt(3); }, 20000))
        << "the widget is not at the editor's bottom-right";
    EXPECT_EQ(WidgetState::shared()->focusedAppBundleID.value(), QStringLiteral("text-host"));

    // Dragged by the plate to the editor's top-left.
    const QPointF grip = QRectF(window.geometry()).topLeft() + QPointF(40, 20);
    // Global space grows upwards, Qt's downwards.
    const QPointF target = grip + QPointF(snapPoint(0).x() - snapPoint(3).x(), snapPoint(3).y() - snapPoint(0).y());
    ASSERT_TRUE(widgetEndToEndXdotool(
        {"mousemove", "--sync", widgetEndToEndNumber(grip.x()), widgetEndToEndNumber(grip.y()), "mousedown", "1"}));
    for (int step = 1; step <= 8; ++step) {
        const QPointF at = grip + (target - grip) * step / 8.0;
        ASSERT_TRUE(
            widgetEndToEndXdotool({"mousemove", "--sync", widgetEndToEndNumber(at.x()), widgetEndToEndNumber(at.y())}));
    }
    ASSERT_TRUE(widgetEndToEndXdotool({"mouseup", "1"}));
    EXPECT_TRUE(waitFor([&] { return controller->snapping().snapIndex(QStringLiteral("text-host")) == 0; }))
        << "dropped at " << WidgetState::shared()->snapTargetIndex.value();
    EXPECT_TRUE(waitFor([] { return restsAt(0); }));

    // Another field of the host, then the editor again: the widget returns to the top-left.
    focus("Field");
    ASSERT_TRUE(waitFor([] { return !focusedOn(QStringLiteral("AXTextArea")); }, 30000));
    focus("Editor");
    ASSERT_TRUE(waitFor([] { return focusedOn(QStringLiteral("AXTextArea")); }, 30000));
    EXPECT_TRUE(waitFor([] { return restsAt(0); }, 20000)) << "the widget did not return to the top-left";

    // Under the pointer the settings button slides in. The host's raise may count as a window
    // drag for a moment, which hides the widget until it ends.
    ASSERT_TRUE(waitFor([&] { return window.isVisible(); }, 20000)) << "the widget stayed hidden";
    // A widget hidden and shown again under a pointer that stays hears no move: the pointer comes
    // onto the plate again until the button shows, as a user's would.
    const auto hoverThePlate = [&] {
        const QPointF onPlate = QRectF(window.geometry()).topLeft() + QPointF(70, 20);
        for (const QPointF at : {onPlate + QPointF(0, 60), onPlate + QPointF(-2, 0), onPlate})
            if (!widgetEndToEndXdotool(
                    {"mousemove", "--sync", widgetEndToEndNumber(at.x()), widgetEndToEndNumber(at.y())}))
                return false;
        return waitFor([&] { return window.view().settingsButton().isVisible(); }, 2000);
    };
    EXPECT_TRUE(waitFor(hoverThePlate, 20000)) << "the settings button did not appear";
    EXPECT_TRUE(waitFor([] { return WidgetGeometryState::shared()->widgetSize.value() == QSizeF(72, 24); }));
}

}  // namespace
