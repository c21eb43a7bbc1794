#include "support/HostSuite.h"

#include "support/DesktopSession.h"

namespace TestSupport {

HostSuite::HostSuite() { requireChild(); }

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
