// RTF through the converter program: its HTML, and the ways it can fail.
#include "Platform/Documents/RtfConverter.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/QStringPrinting.h"
#include "support/RequiredPrograms.h"
#include "support/TestFiles.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Platform;
using namespace TestSupport;
using namespace std::chrono_literals;

namespace {

class RtfConverterRuns : public testing::Test {
protected:
    // Starts the conversion and waits, in real time, until it ends.
    Result<QString> converted(const RtfConverter &converter, const QByteArray &rtf) {
        std::optional<Result<QString>> result;
        // Named: the coroutine reads its captures through the closure after its first suspension.
        const auto convert = [&]() -> QCoro::Task<void> { result.emplace(co_await converter.htmlFromData(rtf)); };
        auto task = convert();
        waitFor([&] { return result.has_value(); }, 30000);
        return result.value_or(Failure(QStringLiteral("still running")));
    }
    // A converter program that runs the shell line, whatever it is given.
    QString script(const QString &name, const QByteArray &line) {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(writeTestFile(path, "#!/bin/sh\n" + line + "\n"));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QTemporaryDir folder;
    const QByteArray rtf = "{\\rtf1\\ansi Hello {\\b bold}}";
};

TEST_F(RtfConverterRuns, GivesTheHtmlOfTheDocument) {
    if (!requirePrograms({QStringLiteral("unrtf")}))
        return;
    const Result<QString> html = converted(RtfConverter{}, rtf);
    ASSERT_TRUE(html) << html.error().description().toStdString();
    EXPECT_TRUE(html->contains(QStringLiteral("Hello <b>bold</b>"))) << html->toStdString();
}

TEST_F(RtfConverterRuns, FailsWithoutProgramOnNoRtfAFailedRunOrTooMuchOutput) {
    const struct {
        const char *name;
        QString program;
        QByteArray data;
        qint64 limit;
        QString failure;
    } cases[] = {
        {"no program", QStringLiteral("/nonexistent/unrtf"), rtf, 1 << 20, QStringLiteral("could not start")},
        {"no RTF", QStringLiteral("unrtf"), "plain words", 1 << 20, QStringLiteral("no RTF document")},
        {"exit code", script(QStringLiteral("fails"), "exit 3"), rtf, 1 << 20, QStringLiteral("exit code 3")},
        {"output limit", script(QStringLiteral("floods"), "yes"), rtf, 4096, QStringLiteral("more than 4096 bytes")},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        RtfConverter converter;
        converter.program = testCase.program;
        converter.outputLimit = testCase.limit;
        const Result<QString> html = converted(converter, testCase.data);
        ASSERT_FALSE(html);
        EXPECT_TRUE(html.error().description().contains(testCase.failure)) << html.error().description().toStdString();
    }
}

TEST_F(RtfConverterRuns, StopsTheProgramAfterTheTimeOut) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installClock(TaskClock::slot(), clock);
    RtfConverter converter;
    converter.program = script(QStringLiteral("hangs"), "exec sleep 60");
    std::optional<Result<QString>> result;
    const auto convert = [&]() -> QCoro::Task<void> { result.emplace(co_await converter.htmlFromData(rtf)); };
    auto task = convert();
    clock->advance(9999ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(result.has_value());
    clock->advance(1ms);
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }, 30000));
    ASSERT_FALSE(*result);
    EXPECT_TRUE(result->error().description().contains(QStringLiteral("longer than 10000 ms")));
}

// A conversion still running when the program's tasks end stops there and lets go of what its
// task holds, the program included, instead of waiting for it to finish.
TEST_F(RtfConverterRuns, AConversionStillRunningAtTheEndLetsGoOfItsTask) {
    RtfConverter converter;
    converter.program = script(QStringLiteral("hangs"), "exec sleep 60");
    auto held = std::make_shared<int>();
    const std::weak_ptr<int> watched = held;
    bool wentOn = false;
    startNowOnMainActor([&, held = std::move(held)]() -> QCoro::Task<void> {
        co_await converter.htmlFromData(rtf);
        wentOn = true;
    });
    endDetachedTasks();
    EXPECT_TRUE(watched.expired());
    EXPECT_FALSE(wentOn);
}

}  // namespace
