// Run in a sway session by WaylandSwaySession (LayerShellOverlaySurfaceTest.cpp).
#include "Platform/Accessibility/Wayland/SwayIpcWindows.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Pasteboard/Wayland/DataControlPaste.h"
#include "Platform/Wayland/WaylandConnection.h"
#include "support/ChildSuite.h"
#include "support/NativePasteStage.h"
#include "support/QStringPrinting.h"
#include "support/TextHostProcess.h"
#include "support/WaitFor.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace Platform;
using TestSupport::waitFor;

// A native GTK 3 window in front, its editor holding a sentence with the caret at its end, and
// something of another client's on the clipboard.
TESTSUPPORT_CHILD_CASES("DataControlPasteSession.*");

class DataControlPasteSession : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        const std::shared_ptr<const Configuration> configuration = Configuration::shared();
        connection = WaylandConnection::open(configuration->waylandDisplay());
        windows = SwayIpcWindows::connect(configuration->swaySocket());
        ASSERT_TRUE(connection && windows);
        paste = DataControlPaste::create(connection, windows);
        ASSERT_TRUE(paste);
        ASSERT_TRUE(TestSupport::stageNativePaste(host, *windows))
            << "the host never came to the front with the user's words on the clipboard";
    }

    QString textOf() { return QString::fromStdString(host.send({{"command", "text"}}).value("text", "")); }

    std::shared_ptr<WaylandConnection> connection;
    std::shared_ptr<SwayIpcWindows> windows;
    std::shared_ptr<DataControlPaste> paste;
    TestSupport::TextHostProcess host{TestSupport::TextHostKind::gtk3};
};

// Pasted into the window in front, and the clipboard holds the user's own again a second later.
TEST_F(DataControlPasteSession, PastesIntoTheNativeWindowInFrontAndPutsTheClipboardBack) {
    const std::optional<std::int64_t> window = paste->nativeWindowInFront();
    ASSERT_TRUE(window);
    EXPECT_EQ(paste->paste(QStringLiteral(" Pasted."), *window), ClipboardPaste::Outcome::pasted);
    EXPECT_TRUE(waitFor([&] { return textOf() == QStringLiteral("Ready. Pasted."); })) << textOf().toStdString();
    EXPECT_TRUE(waitFor([&] { return TestSupport::clipboardAsAnotherReadsIt() == TestSupport::userWords; }, 5000))
        << "the clipboard holds " << TestSupport::clipboardAsAnotherReadsIt().toStdString();
}

// Another window came to the front since the write started: no key goes anywhere, and the
// clipboard stays the user's.
TEST_F(DataControlPasteSession, TypesNothingOnceAnotherWindowIsInFront) {
    const std::optional<std::int64_t> window = paste->nativeWindowInFront();
    ASSERT_TRUE(window);
    EXPECT_EQ(paste->paste(QStringLiteral(" Pasted."), *window + 1000), ClipboardPaste::Outcome::focusMoved);
    EXPECT_EQ(textOf(), QStringLiteral("Ready."));
    EXPECT_EQ(TestSupport::clipboardAsAnotherReadsIt(), TestSupport::userWords);
}

// The primary selection's offers are not ours to keep: each goes once, and the clipboard of a
// session that had one goes with the program without waiting on anything.
TEST_F(DataControlPasteSession, LetsThePrimarySelectionGoOnceAndQuitsCleanly) {
    QProcess copy;
    copy.start(QStringLiteral("wl-copy"), {QStringLiteral("--primary"), QStringLiteral("selected words")});
    ASSERT_TRUE(copy.waitForFinished(10000) && copy.exitCode() == 0);
    ASSERT_TRUE(connection->roundtrip());
    QCoreApplication::processEvents();
    paste.reset();
    EXPECT_TRUE(connection->roundtrip()) << "the connection broke when the clipboard went";
}
