#pragma once

#include "support/RequiredPrograms.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Cases that run only in a child that another case of this program starts (the runners below,
// and those of DesktopSession and HostSuite): outside a child they are neither listed nor run, so
// ctest has no entry of their own and the entry of the case that starts the child runs them. At
// namespace scope, with a gtest pattern:
//   TESTSUPPORT_CHILD_CASES("GlobalShortcutsX11.*");
#define TESTSUPPORT_CHILD_CASES(pattern)                                                       \
    [[maybe_unused]] static const bool TESTSUPPORT_CONCAT(childCasesRegistered, __COUNTER__) = \
        ::TestSupport::registerChildCases(pattern)
#define TESTSUPPORT_CONCAT(first, second) TESTSUPPORT_CONCAT_(first, second)
#define TESTSUPPORT_CONCAT_(first, second) first##second

namespace TestSupport {

bool registerChildCases(const char *pattern);
// Whether this process is a child started by runSuiteInChild or runFilterInChild.
bool isChild();
// For the test main, before the run: outside a child, leaves the child cases out of the filter.
void leaveOutChildCases();
// For the test main, after the run: a child adds how many cases it ran and skipped to the file
// ORTHOVA_TEST_TALLY names, and a ctest entry that runs a source's cases together (it names the
// source in ORTHOVA_TEST_BATCH) to the one ORTHOVA_TEST_BATCH_TALLY names. scripts/test counts
// them beside ctest's entries.
void tallyCases();

// Runs the cases of one suite of this program again in a child with the extra environment;
// the child's exit code, or -1 (and a failure) when it did not finish in time. When the child
// skipped a case and passed, the calling case is skipped too, so that the skip shows in ctest
// (and fails when CI=true).
int runSuiteInChild(const QString &suite, const QProcessEnvironment &extra, int timeoutMs);
// The same for the cases a gtest filter picks; the child sees the filter as ORTHOVA_CHILD_SUITE.
int runFilterInChild(const QString &filter, const QProcessEnvironment &extra, int timeoutMs);

// Runs the suite in a child on Qt's offscreen platform with the screens the JSON configuration
// describes ({"screens": [{"name", "x", "y", "width", "height"}, ...]}), beside the extra environment.
int runSuiteOnScreens(const QString &suite, const QByteArray &screens, QProcessEnvironment extra = {},
                      int timeoutMs = 30000);

// A suite that runs only in a child of runSuiteInChild (declared with TESTSUPPORT_CHILD_CASES);
// a case of it that runs outside a child fails.
class ChildSuite : public testing::Test {
protected:
    ChildSuite();
};
// Fails the case outside a child: for the constructor of a fixture whose cases run only in one.
void requireChild();

// Runs suite in a child with QT_QPA_PLATFORM=xcb on a private Xvfb display managed by openbox,
// both stopped afterwards: the child's exit code, or -1 with a failure when the session did
// not start. Check requirePrograms({"Xvfb", "openbox", ...}) first.
int runSuiteUnderXvfb(const QString &suite, int timeoutMs = 90000);

}  // namespace TestSupport
