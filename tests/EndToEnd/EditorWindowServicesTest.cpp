// The editor window's own process opens the page's links in the user's browser, through the
// desktop's xdg-open as the program does. Qt hands links to the desktop only on a display.
#include "Orthova_for_Desktop/AppDelegate/EditorWindowServices.h"
#include "Platform/Workspace/Workspace.h"
#include "support/ChildSuite.h"
#include "support/WaitFor.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// An xdg-open first on PATH that writes down the address it is given.
class RecordingXdgOpen {
public:
    RecordingXdgOpen() : m_path(qgetenv("PATH")) {
        QFile script(m_folder.filePath(QStringLiteral("xdg-open")));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.opened\"\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        qputenv("PATH", m_folder.path().toLocal8Bit() + ':' + m_path);
    }
    ~RecordingXdgOpen() { qputenv("PATH", m_path); }

    QString opened() const {
        QFile record(m_folder.filePath(QStringLiteral("xdg-open.opened")));
        return record.open(QIODevice::ReadOnly) ? QString::fromUtf8(record.readAll()) : QString();
    }

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
};

TEST(EditorWindowDesktopServicesSession, RunsUnderXvfb) {
    if (!TestSupport::requirePrograms({QStringLiteral("Xvfb"), QStringLiteral("openbox")}))
        return;
    EXPECT_EQ(TestSupport::runSuiteUnderXvfb(QStringLiteral("EditorWindowDesktopServices")), 0);
}

TESTSUPPORT_CHILD_CASES("EditorWindowDesktopServices.*");
class EditorWindowDesktopServices : public TestSupport::ChildSuite {
protected:
    EditorWindowDesktopServices() { Orthova::installEditorWindowDesktopServices(); }
    ~EditorWindowDesktopServices() override { Orthova::removeEditorWindowDesktopServices(); }
};

TEST_F(EditorWindowDesktopServices, ALinkOfThePageReachesTheDesktopsXdgOpen) {
    const RecordingXdgOpen xdgOpen;
    const QUrl link(QStringLiteral("https://example.com/help?topic=editor"));
    ASSERT_TRUE(Platform::Workspace::shared()->openUrl(link));
    EXPECT_TRUE(TestSupport::waitFor([&] { return xdgOpen.opened() == link.toString(); }))
        << "xdg-open was given: " << xdgOpen.opened().toStdString();
}

}  // namespace
