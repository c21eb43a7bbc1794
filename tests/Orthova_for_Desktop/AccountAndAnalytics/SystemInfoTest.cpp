#include "Orthova_for_Desktop/AccountAndAnalytics/SystemInfoHelper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Orthova;

namespace {

// A source whose files are given, counting how often each is read.
struct CountingSource {
    QHash<QString, QByteArray> files;
    std::atomic<int> reads = 0;

    SystemInfoSource source() {
        return {
            [this](const QString &path) -> std::optional<QByteArray> {
                ++reads;
                if (!files.contains(path))
                    return std::nullopt;
                return files.value(path);
            },
            [] { return QStringLiteral("6.1.0-18-amd64"); },
            [] { return QStringLiteral("aarch64"); },
            [] { return QStringLiteral("1.2.3"); },
        };
    }
};

TEST(SystemInfo, OSReleaseValuesAreUnquotedAsTheShellDoes) {
    const QHash<QString, QString> values = SystemInfoHelper::parseOSRelease(
        "# comment\n"
        "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
        "NAME='Single \"quoted\"'\n"
        "ID=debian\n"
        "ESCAPED=\"a \\\"b\\\" \\$c \\d\"\n"
        "BARE=one\\ two\n"
        "not an assignment\n");
    EXPECT_EQ(values.value("PRETTY_NAME"), "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(values.value("NAME"), "Single \"quoted\"");
    EXPECT_EQ(values.value("ID"), "debian");
    EXPECT_EQ(values.value("ESCAPED"), "a \"b\" $c \\d");
    EXPECT_EQ(values.value("BARE"), "one two");
    EXPECT_EQ(values.size(), 5);
}

TEST(SystemInfo, FactsFallBackInOrder) {
    struct Case {
        QHash<QString, QByteArray> files;
        QString name;
        QString version;
    };
    for (const Case &check : {
             Case{{{"/etc/os-release", "PRETTY_NAME=\"Debian 12\"\nNAME=Debian\nVERSION_ID=\"12\"\n"},
                   {"/usr/lib/os-release", "PRETTY_NAME=Other\n"}},
                  "Debian 12",
                  "12"},
             Case{{{"/usr/lib/os-release", "NAME=Fedora\n"}}, "Fedora", "6.1.0-18-amd64"},
             Case{{}, "Linux", "6.1.0-18-amd64"},
         }) {
        CountingSource files{check.files};
        const SystemInfoHelper helper(files.source());
        EXPECT_EQ(helper.osName(), check.name);
        EXPECT_EQ(helper.osVersion(), check.version);
        EXPECT_EQ(helper.osArchitecture(), "aarch64");
        EXPECT_EQ(helper.appVersion(), "1.2.3");
    }
}

TEST(SystemInfo, EachFactIsComputedOnceAcrossThreads) {
    CountingSource files{{{"/etc/os-release", "PRETTY_NAME=Debian\n"}, {"/etc/machine-id", "abc123\n"}}};
    const SystemInfoHelper helper(files.source());
    std::vector<std::thread> threads;
    for (int index = 0; index < 8; ++index) {
        threads.emplace_back([&] {
            EXPECT_EQ(helper.osName(), "Debian");
            EXPECT_EQ(helper.systemGUID(), "abc123");
            EXPECT_EQ(helper.osVersion(), "6.1.0-18-amd64");
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    // os-release once for both facts, machine-id once.
    EXPECT_EQ(files.reads, 2);
}

TEST(SystemInfo, TheRunningSystemHasANameAndAnArchitecture) {
    const std::shared_ptr<SystemInfoHelper> system = SystemInfoHelper::shared();
    EXPECT_FALSE(system->osName().isEmpty());
    EXPECT_FALSE(system->osArchitecture().isEmpty());
    EXPECT_EQ(system, SystemInfoHelper::shared());
}

}  // namespace
