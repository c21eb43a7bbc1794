// The whole program as main() wires it, on a private desktop with the text host and a local
// checking server: what a user types is found where the host draws it.
#include "LocalBackend/LocalBackendServer.h"
#include "Orthova_for_Desktop/AppDelegate/OrthovaDesktopApp.h"
#include "Orthova_for_Desktop/AppDelegate/StartProgram.h"
#include "Orthova_for_Desktop/Overlay/UnderlineWindow.h"
#include "Orthova_for_Desktop/ProposalCard/CorrectionProposal.h"
#include "Orthova_for_Desktop/Services/AXMonitor.h"
#include "Orthova_for_Desktop/Services/Checker.h"
#include "Orthova_for_Desktop/Settings/AppGroupDefaults.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TemporaryXdgHome.h"
#include "support/TextHostProcess.h"
#include "support/ViewRender.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

using namespace Orthova;
using TestSupport::waitFor;

namespace {

TEST(DesktopEndToEndSession, RunsOnTheRealDesktop) {
    ASSERT_EQ(TestSupport::missingDesktopPrograms(), std::nullopt);
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("DesktopEndToEnd"), 300000), 0);
}

const QString typed = QStringLiteral("This is a tset. It works.");

// Whether two rectangles agree to a pixel on every edge.
bool within1px(const QRectF &a, const QRectF &b) {
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.right() - b.right()) <= 1 &&
           std::abs(a.top() - b.top()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
}

class DesktopEndToEnd : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        ChildSuite::SetUp();
        if (IsSkipped())
            return;
        const auto started = server.start();
        ASSERT_TRUE(started) << started.error().description().toStdString();
        backendAddress.emplace("ORTHOVA_LOCAL_BACKEND_URL", server.baseURL().toString().toUtf8());
        AppGroupDefaults::shared().setEnabledApps(QStringList{QStringLiteral("text-host")});
        ASSERT_TRUE(host.start());
        program = startProgram();
    }

    // The host's rectangles for a range of the editor's text, in screen coordinates.
    QList<QRectF> hostBounds(int start, int length) {
        QList<QRectF> rects;
        const nlohmann::json reply = host.send({{"command", "bounds"}, {"start", start}, {"length", length}});
        for (const auto &rect : reply.value("rects", nlohmann::json::array()))
            rects << QRectF(rect[0].get<double>(), rect[1].get<double>(), rect[2].get<double>(),
                            rect[3].get<double>());
        return rects;
    }
    static QList<CorrectionProposal> proposals() { return Checker::shared()->correctionProposals.value(); }
    // Whether the one proposal's rectangles are the host's for the range, to a pixel.
    static bool proposedAt(const QList<QRectF> &expected) {
        const QList<CorrectionProposal> current = proposals();
        if (current.size() != 1 || current[0].bounds.size() != expected.size())
            return false;
        for (qsizetype index = 0; index < expected.size(); ++index)
            if (!within1px(current[0].bounds[index], expected[index]))
                return false;
        return true;
    }
    // What the test saw, for a failure's message.
    std::string describe(const QList<QRectF> &expected) {
        QString text;
        QDebug(&text) << "host" << expected << "proposals"
                      << (proposals().isEmpty() ? QList<QRectF>() : proposals().front().bounds);
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (const auto *window = qobject_cast<UnderlineWindow *>(widget))
                QDebug(&text) << "overlay" << window->isVisible() << window->stripRegion().boundingRect();
        return text.toStdString();
    }

    TemporaryXdgHome config{"XDG_CONFIG_HOME"};
    TemporaryXdgHome data{"XDG_DATA_HOME"};
    TemporaryXdgHome cache{"XDG_CACHE_HOME"};
    ScopedEnvironmentVariable desktop{"ORTHOVA_DESKTOP_BACKEND", "x11"};
    QTemporaryDir serverFolder;
    LocalBackend::LocalBackendServer server{{0, serverFolder.filePath(QStringLiteral("data")),
                                             nlohmann::json{{"grammar", {{"enabled", false}}}}}};
    std::optional<ScopedEnvironmentVariable> backendAddress;
    TestSupport::TextHostProcess host;
    std::unique_ptr<OrthovaDesktopApp> program;
};

TEST_F(DesktopEndToEnd, ATypoInTheHostIsFoundWhereTheHostDrawsIt) {
    host.send({{"command", "focus"}});
    ASSERT_TRUE(waitFor([] {
        const auto focus = AXMonitor::shared()->focus.value();
        return focus && focus->description() == u"{AXTextArea in text-host (supported)}";
    }, 30000));

    host.send({{"command", "set-text"}, {"text", typed.toStdString()}});
    ASSERT_TRUE(waitFor([] { return proposals().size() == 1; }, 60000));
    EXPECT_EQ(proposals()[0].text, u"tset");
    EXPECT_EQ(proposals()[0].parsedRange, (Platform::CFRange{10, 4}));

    const QList<QRectF> drawn = hostBounds(10, 4);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_TRUE(waitFor([&] { return proposedAt(drawn); }, 20000)) << describe(drawn);
    TestSupport::saveRender(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                            QStringLiteral("desktop-e2e.png"));
}

}  // namespace
