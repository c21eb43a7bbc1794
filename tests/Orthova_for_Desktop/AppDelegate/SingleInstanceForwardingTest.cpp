#include "Orthova_for_Desktop/AppDelegate/LaunchArguments.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;

TEST(SingleInstanceForwarding, ArgumentsBecomeOneRequest) {
    const std::optional<InstanceMessage> open = launchArgumentsMessage(
        {QStringLiteral("letters/draft one.txt"), QStringLiteral("orthova://settings/languages")}, "/home/ada");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->kind, InstanceMessage::Kind::open);
    EXPECT_EQ(open->urls, QStringList({"file:///home/ada/letters/draft%20one.txt", "orthova://settings/languages"}));
    EXPECT_EQ(QUrl(open->urls.first()).toLocalFile(), QStringLiteral("/home/ada/letters/draft one.txt"));

    const std::optional<InstanceMessage> service =
        launchArgumentsMessage({QStringLiteral("--open-in-editor")}, "/home/ada");
    ASSERT_TRUE(service);
    EXPECT_EQ(service->kind, InstanceMessage::Kind::service);

    EXPECT_FALSE(launchArgumentsMessage({}, "/home/ada"));
    EXPECT_FALSE(launchArgumentsMessage({QStringLiteral("--autostart")}, "/home/ada"));
    EXPECT_FALSE(launchArgumentsMessage({QStringLiteral("--wait-for-pid"), QStringLiteral("4242")}, "/home/ada"));
}
