#include "Orthova_for_Desktop/Installation/DesktopInstallationController.h"
#include "Orthova_for_Desktop/Installation/DiskImageParser.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/VirtualTaskClock.h"

#include "../MockTracker.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;
using Kind = DiskImageParserError::Kind;

namespace {

const std::chrono::system_clock::time_point diskImageNow{std::chrono::seconds(1'800'000'000)};

std::optional<Kind> extractionFailure(const QString &path) {
    try {
        DiskImageParser::extractIdentifierFromDMGPath(path, diskImageNow);
    } catch (const DiskImageParserError &error) {
        return error.kind();
    }
    return std::nullopt;
}

TEST(DiskImageParser, ReadsTheIdentifierOutOfTheFileName) {
    const QString id = "abcdefghijklmnop";  // 16 characters
    const struct {
        QString fileName;
        std::optional<Kind> failure;
    } cases[] = {
        {"Orthova." + id + ".1800000000.iso", std::nullopt},
        {"Orthova." + id + ".1799996401.iso", std::nullopt},             // 3599 s before now
        {"Orthova." + id + ".1799996400.iso", Kind::identifierExpired},  // exactly an hour
        {"Orthova." + id + ".1900000000.5.iso", std::nullopt},           // the future, a fraction
        {"Orthova." + id + ".1800000000 (1).iso", std::nullopt},         // a browser's suffix
        {"Orthova(" + id + " 1800000000.iso", std::nullopt},             // any separator
        {"Orthova." + id + ".NaN.iso", Kind::identifierExpired},
        {"Orthova." + id + ".iso", Kind::noTimestampFound},
        {"Orthova." + id + "..iso", Kind::noTimestampFound},  // an empty piece
        {"Orthova." + id + ".18e8x.iso", Kind::noTimestampFound},
        {"Orthova.abcdefghijklmno.1800000000.iso", Kind::invalidIdentifier},  // 15 characters
        // Sixteen user-perceived characters, each of two code points.
        {"Orthova." + QString("e\u0301").repeated(16) + ".1800000000.iso", std::nullopt},
        {"Orthova." + QString("e\u0301").repeated(15) + ".1800000000.iso", Kind::invalidIdentifier},
        {"Orthova.iso", Kind::noIdentifierFound},
        {"Orthova..1800000000.iso", Kind::noIdentifierFound},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.fileName.toStdString());
        EXPECT_EQ(extractionFailure("/home/ada/Downloads/" + row.fileName), row.failure);
    }
    EXPECT_EQ(DiskImageParser::extractIdentifierFromDMGPath("/x/Orthova." + id + ".1800000000 (2).iso", diskImageNow),
              id);
    EXPECT_EQ(DiskImageParserError(Kind::invalidIdentifier, "a.b").description(), "Invalid identifier found in: a.b");
}

class DiskImageParserSources : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        writeSource("sys/block/loop0/loop/backing_file", "/home/ada/other.iso\n");
        writeSource("sys/block/loop3/loop/backing_file",
                    "/home/ada/Downloads/Orthova.abcdefghijklmnop.1800000000.iso\n");
        writeSource("mountinfo",
                    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                    "40 22 7:0 / /media/ada/Other\\040Disk ro shared:2 - iso9660 /dev/loop0 ro\n"
                    "41 22 7:3 / /MEDIA/ada/orthova\\040for\\040desktop\\040installer\\0401 ro shared:3 - iso9660 "
                    "/dev/loop3p1 ro\n");
    }
    void writeSource(const QString &name, const QByteArray &contents) {
        ASSERT_TRUE(TestSupport::writeTestFile(folder.filePath(name), contents));
    }
    DiskImageSources sources() const { return {folder.filePath("mountinfo"), folder.filePath("sys/block")}; }

    QTemporaryDir folder;
};

TEST_F(DiskImageParserSources, TheSecondLoopMountMatchesInAnotherLetterCase) {
    const std::optional<QVariantMap> list = DiskImageParser::diskImagesPropertyList(sources());
    ASSERT_TRUE(list);
    const QVariantList images = list->value("images").toList();
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images[0].toMap().value("system-entities").toList()[0].toMap().value("mount-point"),
              "/media/ada/Other Disk");
    EXPECT_EQ(DiskImageParser::installerImagePath(*list, "/media/ada/Orthova for Desktop Installer"),
              "/home/ada/Downloads/Orthova.abcdefghijklmnop.1800000000.iso");
    EXPECT_EQ(DiskImageParser::installerImagePath(*list, "/media/ada/Elsewhere"), std::nullopt);
}

TEST_F(DiskImageParserSources, TheControllerSetsTheDeviceIDOrReportsWhyNot) {
    auto clock = std::make_shared<VirtualTaskClock>();
    clock->setWallNow(diskImageNow);
    ScopedService<TaskClock> scopedClock{TaskClock::slot(), clock};
    auto tracker = std::make_shared<testing::StrictMock<MockTracker>>();
    ScopedService<Tracker> scopedTracker{Tracker::slot(), tracker};
    const QString volume = "/media/ada/Orthova for Desktop Installer";
    InstallationEnvironment environment;
    environment.installerVolumePath = volume;
    environment.diskImageSources = sources();
    environment.runningBundle = [volume] { return Bundle::at(volume + " 1/Orthova for Desktop"); };

    EXPECT_CALL(*tracker, setDeviceID(QString("abcdefghijklmnop")));
    DesktopInstallationController(environment).identifyUserIfInstallingFromDiskImage();

    // An unreadable mount table is reported, and the device id stays.
    LogCapture log;
    environment.diskImageSources.mountInfoPath = folder.filePath("missing");
    DesktopInstallationController(environment).identifyUserIfInstallingFromDiskImage();
    EXPECT_EQ(log.lines().filter("📦 Could not get installer image from hdiutil").size(), 1);

    // Elsewhere nothing is read.
    log.clear();
    environment.runningBundle = [] { return Bundle::at("/home/ada/Applications/Orthova for Desktop"); };
    DesktopInstallationController(environment).identifyUserIfInstallingFromDiskImage();
    EXPECT_EQ(log.lines().filter("not running from disk image > skipping identification").size(), 1);
}

}  // namespace
