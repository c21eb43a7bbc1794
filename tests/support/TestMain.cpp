// Test entry: a QApplication for every test program, and child-process modes for tests
// that need a second process ("<test> --child <mode> [args...]").
#include "Platform/Tasks/MainActor.h"
#include "support/ChildProcess.h"
#include "support/ChildSuite.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {
// A task a case left waiting ends with the case, as it would with the program, instead of
// holding what it captured to the end of the run.
class EndTasksAfterEachCase : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo &) override { Platform::endDetachedTasks(); }
};
}  // namespace

int main(int argc, char **argv) {
    // Headless unless a test run asks for a real display (e.g. under Xvfb).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program does, for the tests of the web windows' engine.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (argc >= 3 && std::string_view(argv[1]) == "--child") {
        const QString mode = QString::fromLocal8Bit(argv[2]);
        const auto run = [&mode] {
            const int code = TestSupport::runChildMode(mode, QCoreApplication::arguments().mid(3));
            Platform::endDetachedTasks();
            return code;
        };
        if (TestSupport::childApplication(mode) == TestSupport::ChildApplication::widgets) {
            QApplication app(argc, argv);
            return run();
        }
        QCoreApplication app(argc, argv);
        return run();
    }
    // No test reads or writes the user's own settings: the run, and the children it starts,
    // keep them in a folder of its own. Set before any test environment opens a settings suite.
    QTemporaryDir settingsFolder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsFolder.path()));
    // A run the machine gives no runtime folder has one of its own, gone with it: without, what
    // programs keep while they run lands in a folder every run shares (Qt's /tmp/runtime-<user>),
    // and a sound client's folder in /tmp, linked from the settings folder, stays for good.
    QTemporaryDir runtimeFolder;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder.path()));
    QApplication app(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new EndTasksAfterEachCase);
    TestSupport::leaveOutChildCases();
    const int result = RUN_ALL_TESTS();
    TestSupport::tallyCases();
    return result;
}
