#include "support/ChildSuite.h"

#include "support/TimeBudget.h"
#include "support/XvfbSession.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

#include <cstdio>
#include <string>
#include <vector>

namespace TestSupport {

namespace {
const char *const childVariable = "ORTHOVA_CHILD_SUITE";

std::vector<std::string> &childCasePatterns() {
    static std::vector<std::string> patterns;
    return patterns;
}

// Writes the child's whole lines to our output, its skipped cases under another word: ctest reads
// "[  SKIPPED ]" anywhere in a case's output as that case skipped, whatever its exit code, and
// the case that started the child is judged by the child's exit code. Counts the skipped cases.
void relayChildOutput(QByteArray &pending, bool all, int &skipped) {
    qsizetype end;
    while ((end = pending.indexOf('\n')) >= 0 || (all && !pending.isEmpty())) {
        const qsizetype length = end >= 0 ? end + 1 : pending.size();
        QByteArray line = pending.left(length);
        pending.remove(0, length);
        // A case's own result line ends with its time; the summary's list does not.
        if (line.startsWith("[  SKIPPED ] ") && line.trimmed().endsWith(" ms)"))
            ++skipped;
        line.replace("[  SKIPPED ]", "[  skipped ]");
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
    }
    std::fflush(stdout);
}

// One unbuffered append of "<ran> <skipped> <name>": the lines of processes running at once stay whole.
void appendTally(const char *fileVariable, const QByteArray &name) {
    const QString path = qEnvironmentVariable(fileVariable);
    if (path.isEmpty())
        return;
    const testing::UnitTest &run = *testing::UnitTest::GetInstance();
    const QByteArray line = QByteArray::number(run.successful_test_count() + run.failed_test_count()) + ' ' +
                            QByteArray::number(run.skipped_test_count()) + ' ' + name + '\n';
    QFile tally(path);
    if (tally.open(QIODevice::Append | QIODevice::Unbuffered))
        tally.write(line);
}
int runInChild(const QString &tag, const QString &filter, const QProcessEnvironment &extra, int timeoutMs) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &key : extra.keys())
        environment.insert(key, extra.value(key));
    environment.insert(QString::fromLatin1(childVariable), tag);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    std::fflush(stdout);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    QByteArray pending;
    int skipped = 0;
    const int budget = timeBudget(timeoutMs);
    const QDeadlineTimer deadline(budget);
    while (child.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        if (!child.waitForReadyRead(200))
            child.waitForFinished(200);
        pending += child.readAllStandardOutput();
        relayChildOutput(pending, false, skipped);
    }
    pending += child.readAllStandardOutput();
    relayChildOutput(pending, true, skipped);
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
        ADD_FAILURE() << tag.toStdString() << " did not finish within " << budget << " ms";
        return -1;
    }
    const int code = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    if (code == 0 && skipped > 0) {
        const std::string message =
            tag.toStdString() + ": " + std::to_string(skipped) + " case(s) skipped in the child";
        // In CI every case runs.
        if (qEnvironmentVariable("CI") == u"true")
            ADD_FAILURE() << message;
        else
            [&] { GTEST_SKIP() << message << " (why: above)"; }();
    }
    return code;
}
}  // namespace

int runSuiteInChild(const QString &suite, const QProcessEnvironment &extra, int timeoutMs) {
    return runInChild(suite, suite + QStringLiteral(".*"), extra, timeoutMs);
}

int runSuiteOnScreens(const QString &suite, const QByteArray &screens, QProcessEnvironment extra, int timeoutMs) {
    QTemporaryFile configuration;
    if (!configuration.open()) {
        ADD_FAILURE() << "cannot write the screen configuration";
        return -1;
    }
    configuration.write(screens);
    configuration.close();
    extra.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + configuration.fileName());
    return runSuiteInChild(suite, extra, timeoutMs);
}

int runFilterInChild(const QString &filter, const QProcessEnvironment &extra, int timeoutMs) {
    return runInChild(filter, filter, extra, timeoutMs);
}

bool registerChildCases(const char *pattern) {
    childCasePatterns().emplace_back(pattern);
    return true;
}

bool isChild() { return qEnvironmentVariableIsSet(childVariable); }

void leaveOutChildCases() {
    if (isChild() || childCasePatterns().empty())
        return;
    // A filter is "positive[-negative]", each a list of patterns joined by ':'.
    std::string filter = GTEST_FLAG_GET(filter);
    filter += filter.find('-') == std::string::npos ? "-" : ":";
    for (std::size_t index = 0; index < childCasePatterns().size(); ++index)
        filter += (index ? ":" : "") + childCasePatterns()[index];
    GTEST_FLAG_SET(filter, filter);
}

void tallyCases() {
    if (isChild())
        appendTally("ORTHOVA_TEST_TALLY", qgetenv(childVariable));
    else if (qEnvironmentVariableIsSet("ORTHOVA_TEST_BATCH"))
        appendTally("ORTHOVA_TEST_BATCH_TALLY", qgetenv("ORTHOVA_TEST_BATCH"));
}

void requireChild() {
    if (!isChild())
        GTEST_FAIL() << "a case that runs only in a child ran outside one: declare its suite with "
                        "TESTSUPPORT_CHILD_CASES";
}

ChildSuite::ChildSuite() { requireChild(); }

int runSuiteUnderXvfb(const QString &suite, int timeoutMs) {
    XvfbSession session;
    const QString display = session.start();
    if (display.isEmpty()) {
        ADD_FAILURE() << "Xvfb or openbox did not start";
        return -1;
    }
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    // Without a session bus, the child's first look for one (Qt's accessibility bridge, as a
    // window shows) forks dbus-launch; a fork while other threads allocate can leave the forked
    // copy waiting on the sanitizers' locks for good, and the child's main thread with it. An
    // address no bus can have fails at once instead.
    if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/dev/null/no-bus"));
    return runSuiteInChild(suite, environment, timeoutMs);
}

}  // namespace TestSupport
