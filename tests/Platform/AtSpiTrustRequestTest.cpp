// Asking for accessibility on a private desktop whose accessibility is switched off.
#include "Platform/Accessibility/AtSpi/AtSpiDesktop.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"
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

TEST_F(AtSpiTrustRequest, SwitchesAccessibilityOnForTheSession) {
    ASSERT_TRUE(TestSupport::setAccessibilityEnabled(false));
    const auto desktop = AtSpiDesktop::create(nullptr);
    ASSERT_FALSE(desktop->isProcessTrusted());

    desktop->requestTrust();
    EXPECT_TRUE(TestSupport::waitFor([&] { return desktop->isProcessTrusted(); }));
}

}  // namespace
