#include "support/HostSuite.h"

#include "support/DesktopSession.h"

namespace TestSupport {

void HostSuite::SetUp() {
    const QString suite = QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_suite()->name());
    if (qEnvironmentVariable("ORTHOVA_CHILD_SUITE") != hostSuiteFilter(suite, kind()))
        GTEST_SKIP() << "runs in a desktop session started by another case of this program";
}

std::string textHostKindTestName(const testing::TestParamInfo<TextHostKind> &info) {
    return textHostKindName(info.param);
}

QString hostSuiteFilter(const QString &suite, TextHostKind kind) {
    return suite + QStringLiteral(".*/") + QString::fromStdString(textHostKindName(kind));
}

int runHostSuiteInDesktopSession(const QString &suite, TextHostKind kind, int timeoutMs, WindowManager windowManager) {
    return runInDesktopSession(hostSuiteFilter(suite, kind), timeoutMs, windowManager);
}

}  // namespace TestSupport
