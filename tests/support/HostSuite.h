#pragma once

#include "support/ChildSuite.h"
#include "support/TextHostProcess.h"
#include "support/XvfbSession.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace TestSupport {

// Cases over every kind of text host, each kind's run in a child inside a fresh DesktopSession:
//   class AtSpiMapping : public TestSupport::HostSuite {};
//   TESTSUPPORT_CHILD_CASES("Hosts/AtSpiMapping.*");
//   INSTANTIATE_TEST_SUITE_P(Hosts, AtSpiMapping, TestSupport::textHostKinds(), TestSupport::textHostKindTestName);
// run by a case that calls runHostSuiteInDesktopSession("Hosts/AtSpiMapping", kind).
class HostSuite : public testing::TestWithParam<TextHostKind> {
protected:
    HostSuite();
    TextHostKind kind() const { return GetParam(); }
};

inline auto textHostKinds() { return testing::ValuesIn(allTextHostKinds); }
std::string textHostKindTestName(const testing::TestParamInfo<TextHostKind> &info);

// The gtest filter for the cases of `suite` ("Hosts/AtSpiMapping") with that kind of host.
QString hostSuiteFilter(const QString &suite, TextHostKind kind);

// Runs the cases of `suite` for that kind of host in a child inside a fresh DesktopSession under
// that window manager: the child's exit code (see runInDesktopSession).
int runHostSuiteInDesktopSession(const QString &suite, TextHostKind kind, int timeoutMs = 120000,
                                 WindowManager windowManager = WindowManager::openbox);

}  // namespace TestSupport
