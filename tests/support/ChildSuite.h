#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace TestSupport {

// Runs the cases of one suite of this program again in a child with the extra environment;
// the child's exit code, or -1 (and a failure) when it did not finish in time.
int runSuiteInChild(const QString &suite, const QProcessEnvironment &extra, int timeoutMs);
// The same for the cases a gtest filter picks; the child sees the filter as ORTHOVA_CHILD_SUITE.
int runFilterInChild(const QString &filter, const QProcessEnvironment &extra, int timeoutMs);

// Runs the suite in a child on Qt's offscreen platform with the screens the JSON configuration
// describes ({"screens": [{"name", "x", "y", "width", "height"}, ...]}), beside the extra environment.
int runSuiteOnScreens(const QString &suite, const QByteArray &screens, QProcessEnvironment extra = {},
                      int timeoutMs = 30000);

// A suite that runs only as a child of runSuiteInChild, or of runFilterInChild with a filter that
// lists "<Suite>.*"; in a normal run its cases skip.
class ChildSuite : public testing::Test {
protected:
    void SetUp() override;
};

// Why the programs cannot run here ("Xvfb is not installed ..."), or nothing when all are found.
std::optional<std::string> missingPrograms(const QStringList &programs);

// Runs suite in a child with QT_QPA_PLATFORM=xcb on a private Xvfb display managed by openbox,
// both stopped afterwards: the child's exit code, or -1 with a failure when the session did
// not start. Check missingPrograms({"Xvfb", "openbox", ...}) first.
int runSuiteUnderXvfb(const QString &suite, int timeoutMs = 90000);

}  // namespace TestSupport
