#include "Orthova_for_Desktop/UIKit/WindowFrame.h"
#include "support/TemporarySettings.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

class WindowFrameTest : public TemporarySettings<> {
protected:
    WindowFrameTest() : TemporarySettings(QStringLiteral("test.windowframe")) {}
    Platform::UserDefaults &defaults() { return store->defaults(); }
};

TEST_F(WindowFrameTest, AFrameSavedByOneWindowIsRestoredOnTheNext) {
    QWidget first;
    first.setGeometry(140, 120, 320, 480);
    saveWindowFrame(&first, QStringLiteral("frame"), defaults());

    QWidget next;
    next.setGeometry(0, 0, 100, 100);
    ASSERT_TRUE(restoreWindowFrame(&next, QStringLiteral("frame"), defaults()));
    EXPECT_EQ(next.size(), QSize(320, 480));
}

TEST_F(WindowFrameTest, AMissingOrUnreadableValueLeavesTheWindowAsItIs) {
    defaults().setObject(QStringLiteral("notBase64"), QStringLiteral("%%%"));
    defaults().setObject(QStringLiteral("notAGeometry"), QStringLiteral("aGVsbG8="));
    for (const char *key : {"absent", "notBase64", "notAGeometry"}) {
        QWidget window;
        window.setGeometry(10, 20, 200, 150);
        EXPECT_FALSE(restoreWindowFrame(&window, QString::fromLatin1(key), defaults())) << key;
        EXPECT_EQ(window.size(), QSize(200, 150)) << key;
    }
}

}  // namespace
