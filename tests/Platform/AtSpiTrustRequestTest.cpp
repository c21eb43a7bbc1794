// Asking for accessibility on a private desktop whose accessibility is switched off.
#include "Platform/Accessibility/AtSpi/AtSpiDesktop.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"
#include "support/LogCapture.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

TEST(AtSpiTrustRequestSession, RunsOnTheRealDesktop) {
    if (!TestSupport::requireDesktopPrograms())
        return;
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("AtSpiTrustRequest")), 0);
}

class AtSpiTrustRequest : public TestSupport::ChildSuite {
protected:
    ~AtSpiTrustRequest() override { TestSupport::setAccessibilityEnabled(true); }
};
TESTSUPPORT_CHILD_CASES("AtSpiTrustRequest.*");

// The program asks every second until accessibility is on: each state is logged once.
TEST_F(AtSpiTrustRequest, SwitchesAccessibilityOnForTheSession) {
    ASSERT_TRUE(TestSupport::setAccessibilityEnabled(false));
    const LogCapture log(LogCapture::Filter{.category = QStringLiteral("AtSpiDesktop")});
    const auto lines = [&](const char *text) { return log.lines().filter(QLatin1String(text)).size(); };
    const auto desktop = AtSpiDesktop::create(nullptr);
    ASSERT_FALSE(desktop->isProcessTrusted());
    ASSERT_FALSE(desktop->isProcessTrusted());
    EXPECT_EQ(lines("> not trusted"), 1);

    desktop->requestTrust();
    EXPECT_TRUE(TestSupport::waitFor([&] { return desktop->isProcessTrusted(); }));
    EXPECT_TRUE(desktop->isProcessTrusted());
    EXPECT_EQ(lines("> not trusted"), 1);
    EXPECT_EQ(lines("> accessibility is on"), 1);

    // A start with accessibility on says so once too.
    const auto again = AtSpiDesktop::create(nullptr);
    EXPECT_TRUE(again->isProcessTrusted());
    EXPECT_TRUE(again->isProcessTrusted());
    EXPECT_EQ(lines("> accessibility is on"), 2);
}

}  // namespace
