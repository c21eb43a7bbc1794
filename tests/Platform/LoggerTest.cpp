#include "Platform/Logging/LogFile.h"
#include "Platform/Logging/Logger.h"
#include "Platform/Logging/RotatingFileSink.h"
#include "Platform/Logging/StandardErrorSink.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <thread>

using namespace Platform;

namespace {

struct RenderCase {
    const char *name;
    const char *format;
    std::vector<LogArgument> arguments;
    const char *redacted;
    const char *revealed;
};

void PrintTo(const RenderCase &renderCase, std::ostream *out) { *out << renderCase.name; }

class RenderLogMessage : public testing::TestWithParam<RenderCase> {};

TEST_P(RenderLogMessage, RedactsAndFormats) {
    const RenderCase &renderCase = GetParam();
    const RenderedMessage message = renderLogMessage(renderCase.format, renderCase.arguments);
    EXPECT_EQ(message.redacted.toStdString(), renderCase.redacted);
    EXPECT_EQ(message.revealed.toStdString(), renderCase.revealed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderLogMessage,
    testing::Values(
        RenderCase{"publicText", "🔑 %{public}s > ok", {"login()"}, "🔑 login() > ok", "🔑 login() > ok"},
        RenderCase{"unmarkedTextIsPrivate",
                   "%s > %@",
                   {"f()", QString("user text")},
                   "<private> > <private>",
                   "f() > user text"},
        RenderCase{"privateText",
                   "%{private}s|%{public}@",
                   {"mine", std::runtime_error("boom")},
                   "<private>|boom",
                   "mine|boom"},
        RenderCase{"numbersArePublic",
                   "%d %i %ld %lld %lu %llu %u",
                   {-1, 2, 3L, 4LL, 5UL, 6ULL, 7U},
                   "-1 2 3 4 5 6 7",
                   "-1 2 3 4 5 6 7"},
        RenderCase{"privateNumber", "%{private}d/%{public}ld", {42, 7L}, "<private>/7", "42/7"},
        RenderCase{"scalarThroughTextSpecifier", "%s %@", {12, true}, "12 true", "12 true"},
        RenderCase{
            "unsignedAndHexWrapAtTypeWidth", "%u %x %x", {-1, 255, qint8(-1)}, "4294967295 ff ff", "4294967295 ff ff"},
        RenderCase{"boolAsInteger", "%d", {true}, "1", "1"},
        RenderCase{"boolMarked",
                   "%{bool}d %{public, bool}d %{bool}u",
                   {true, false, 2U},
                   "true false true",
                   "true false true"},
        RenderCase{"floatingPoint", "%f %.2f %.0f", {1.5, 3.14159, 2}, "1.500000 3.14 2", "1.500000 3.14 2"},
        RenderCase{"largeDoubleKeepsDigits", "%.1f", {1234567.25}, "1234567.2", "1234567.2"},
        RenderCase{"percent", "100%% of %d%%", {5}, "100% of 5%", "100% of 5%"},
        RenderCase{"missingArguments",
                   "%{public}s and %d and %s",
                   {"a"},
                   "a and (null) and (null)",
                   "a and (null) and (null)"},
        RenderCase{"extraArgumentsIgnored", "%d", {1, 2, "three"}, "1", "1"},
        RenderCase{"unknownSpecifiersCopied",
                   "%q %{public}k %5d %{public %.2s %",
                   {"x"},
                   "%q %{public}k %5d %{public %.2s %",
                   "%q %{public}k %5d %{public %.2s %"},
        RenderCase{
            "numericSpecifierShowsText", "%d items, %.2f", {"many", "n/a"}, "many items, n/a", "many items, n/a"},
        RenderCase{"maskHash",
                   "%{sensitive,mask.hash}s %{private,mask.hash}@",
                   {"hello", ""},
                   "<mask.hash: 'LPJNul+wow4m6Dsqxbning=='> <mask.hash: '47DEQpj8HBSa+/TImW+5JA=='>",
                   "<mask.hash: 'LPJNul+wow4m6Dsqxbning=='> <mask.hash: '47DEQpj8HBSa+/TImW+5JA=='>"},
        RenderCase{"urlWithoutPassword",
                   "%{public}@",
                   {QUrl("https://user:pw@example.com/a")},
                   "https://user@example.com/a",
                   "https://user@example.com/a"}),
    [](const testing::TestParamInfo<RenderCase> &info) { return std::string(info.param.name); });

LogRecord sampleRecord() {
    LogRecord record;
    record.timeMs = 1'797'496'200'123;  // 2026-12-17T08:30:00.123Z
    record.level = LogLevel::Error;
    record.subsystem = QStringLiteral("com.orthova.desktop");
    record.category = QStringLiteral("Tracker");
    record.pid = 4321;
    record.message = QStringLiteral("❌ <private>\n\tdone");
    record.revealedMessage = QStringLiteral("❌ secret\n\tdone");
    return record;
}

TEST(StandardErrorSink, WritesOneHumanLineRevealingOnlyWhenAsked) {
    const QString redacted = QString::fromUtf8(StandardErrorSink::line(sampleRecord(), false));
    EXPECT_TRUE(
        QRegularExpression(
            R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.123 error \[com\.orthova\.desktop:Tracker\] ❌ <private>\n\tdone\n$)")
            .match(redacted)
            .hasMatch())
        << redacted.toStdString();
    EXPECT_TRUE(QString::fromUtf8(StandardErrorSink::line(sampleRecord(), true)).contains(u"❌ secret"));

    const StandardErrorSink sink(LogLevel::Notice);
    EXPECT_FALSE(sink.accepts(LogLevel::Info));
    EXPECT_TRUE(sink.accepts(LogLevel::Notice));
}

constexpr auto ownerReadWrite = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

std::filesystem::perms permissions(const QString &path) {
    return std::filesystem::status(path.toStdString()).permissions() & std::filesystem::perms::all;
}

std::vector<nlohmann::json> readJsonLines(const QString &path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::vector<nlohmann::json> lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            lines.push_back(nlohmann::json::parse(line.toStdString()));
    }
    return lines;
}

TEST(LogFile, PrivateArgumentsNeverReachTheFile) {
    QTemporaryDir temporary;
    const QString folder = temporary.filePath(QStringLiteral("data/Logs"));
    Logging::enableFileOutput(folder, QStringLiteral("orthova"));
    Logging::setRevealsPrivateData(true);  // the debug setting affects standard error only

    Logger(QStringLiteral("com.orthova.desktop"), QStringLiteral("LogStorage"))
        .notice("📝 %{public}s %s", "visible-part", "secret-value-42");
    Logging::setRevealsPrivateData(false);

    const QString path = folder + QStringLiteral("/orthova.log");
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains("secret-value-42"));

    const std::vector<nlohmann::json> lines = readJsonLines(path);
    ASSERT_EQ(lines.size(), 1u);
    const nlohmann::json &line = lines.front();
    EXPECT_EQ(line.at("message"), "📝 visible-part <private>");
    EXPECT_EQ(line.at("level"), "notice");
    EXPECT_EQ(line.at("subsystem"), "com.orthova.desktop");
    EXPECT_EQ(line.at("category"), "LogStorage");
    EXPECT_EQ(line.at("pid").get<qint64>(), QCoreApplication::applicationPid());
    EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$)")
                    .match(QString::fromStdString(line.at("time").get<std::string>()))
                    .hasMatch());

    EXPECT_EQ(permissions(folder), std::filesystem::perms::owner_all);
    EXPECT_EQ(permissions(path), ownerReadWrite);
}

TEST(LogFile, RotatesPastTheLimitKeepingThreeOlderFiles) {
    QTemporaryDir temporary;
    constexpr qint64 limit = 1000;
    RotatingFileSink sink(temporary.path(), QStringLiteral("helper"), limit, 3);
    ASSERT_TRUE(sink.isOpen());

    LogRecord record = sampleRecord();
    constexpr int lineCount = 200;  // about 25 kB: many rotations
    for (int index = 0; index < lineCount; ++index) {
        record.message = QStringLiteral("line %1").arg(index);
        sink.write(record);
    }

    const qint64 lineBytes = RotatingFileSink::jsonLine(record).size();
    EXPECT_FALSE(QFile::exists(temporary.filePath(QStringLiteral("helper.4.log"))));
    std::vector<nlohmann::json> kept;
    for (int index = 3; index >= 0; --index) {
        const QString path = sink.filePath(index);
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        if (index > 0) {
            EXPECT_GT(QFileInfo(path).size(), limit);
            EXPECT_LE(QFileInfo(path).size(), limit + lineBytes);
        }
        EXPECT_EQ(permissions(path), ownerReadWrite);
        for (nlohmann::json &line : readJsonLines(path))
            kept.push_back(std::move(line));
    }
    // Oldest to newest without a gap, ending with the last line written.
    ASSERT_GT(kept.size(), 20u);
    const int first = lineCount - int(kept.size());
    for (std::size_t index = 0; index < kept.size(); ++index)
        EXPECT_EQ(kept[index].at("message"), QStringLiteral("line %1").arg(first + int(index)).toStdString());
}

class CaptureSink : public LogSink {
public:
    void write(const LogRecord &record) override { records.push_back(record); }
    std::vector<LogRecord> records;
};

TEST(LoggerDispatch, SinksReceiveEveryLineFromManyThreads) {
    auto capture = std::make_shared<CaptureSink>();
    Logging::addSink(capture);
    constexpr int threadCount = 8;
    constexpr int linesPerThread = 500;
    {
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < threadCount; ++thread) {
            threads.emplace_back([thread] {
                const Logger log(QStringLiteral("com.orthova.desktop"), QStringLiteral("Worker"));
                for (int index = 0; index < linesPerThread; ++index)
                    log.debug("🧪 %d:%d %s", thread, index, "private text");
            });
        }
    }
    Logging::removeSink(capture);

    ASSERT_EQ(capture->records.size(), std::size_t(threadCount * linesPerThread));
    QSet<QString> seen;
    for (const LogRecord &record : capture->records) {
        EXPECT_EQ(record.level, LogLevel::Debug);
        EXPECT_EQ(record.category, QStringLiteral("Worker"));
        EXPECT_TRUE(record.message.endsWith(u" <private>")) << record.message.toStdString();
        EXPECT_TRUE(record.revealedMessage.endsWith(u" private text"));
        seen.insert(record.message);
    }
    EXPECT_EQ(seen.size(), threadCount * linesPerThread);
}

}  // namespace
