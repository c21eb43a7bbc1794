#include "support/ChildSuite.h"

#include "support/XvfbSession.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cstdio>

namespace TestSupport {

namespace {
// Writes the child's whole lines to our output, its skipped cases under another word: ctest reads
// "[  SKIPPED ]" anywhere in a case's output as that case skipped, whatever its exit code, and
// the case that started the child is judged by the child's exit code.
void relayChildOutput(QByteArray &pending, bool all) {
    qsizetype end;
    while ((end = pending.indexOf('\n')) >= 0 || (all && !pending.isEmpty())) {
        const qsizetype length = end >= 0 ? end + 1 : pending.size();
        QByteArray line = pending.left(length);
        pending.remove(0, length);
        line.replace("[  SKIPPED ]", "[  skipped ]");
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
    }
    std::fflush(stdout);
}

int runInChild(const QString &tag, const QString &filter, const QProcessEnvironment &extra, int timeoutMs) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &key : extra.keys())
        environment.insert(key, extra.value(key));
    environment.insert(QStringLiteral("ORTHOVA_CHILD_SUITE"), tag);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    std::fflush(stdout);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    QByteArray pending;
    const QDeadlineTimer deadline(timeoutMs);
    while (child.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        if (!child.waitForReadyRead(200))
            child.waitForFinished(200);
        pending += child.readAllStandardOutput();
        relayChildOutput(pending, false);
    }
    pending += child.readAllStandardOutput();
    relayChildOutput(pending, true);
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
        ADD_FAILURE() << tag.toStdString() << " did not finish within " << timeoutMs << " ms";
        return -1;
    }
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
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

void ChildSuite::SetUp() {
    const QString suite = QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_suite()->name());
    // The child runs the suite it was started for, or the suites its filter lists whole.
    const QString tag = qEnvironmentVariable("ORTHOVA_CHILD_SUITE");
    if (tag != suite && !tag.split(u':').contains(suite + QStringLiteral(".*")))
        GTEST_SKIP() << "runs in a child process started by another case of this program";
}

std::optional<std::string> missingPrograms(const QStringList &programs) {
    for (const QString &program : programs) {
        if (QStandardPaths::findExecutable(program).isEmpty())
            return program.toStdString() + " is not installed (scripts/install-deps installs it)";
    }
    return std::nullopt;
}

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
    return runSuiteInChild(suite, environment, timeoutMs);
}

}  // namespace TestSupport
