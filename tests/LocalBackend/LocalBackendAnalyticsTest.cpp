#include "LocalBackendTestSupport.h"

#include <QFile>

using namespace LocalBackend;
using namespace Platform;

namespace {

class LocalBackendAnalytics : public LocalBackendTest {
protected:
    LocalBackendAnalytics() : LocalBackendTest({{"analytics", {{"key", "secret"}}}}) {}

    Answer postWithKey(const QString &path, const QByteArray &body, const std::optional<QString> &key) {
        HTTPHeaderFields headers{{QStringLiteral("Content-Type"), QStringLiteral("application/json")}};
        if (key)
            headers.insert({QStringLiteral("X-Orthova-Key"), *key});
        return send(path, "POST", body, headers);
    }

    QStringList lines(const QString &file) const {
        QFile lines(dataFolder.filePath(QStringLiteral("data/") + file));
        if (!lines.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(lines.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
};

TEST_F(LocalBackendAnalytics, EachItemAndReportBecomesOneLineInItsSendersOrder) {
    const QByteArray batch =
        R"({"items":[{"type":"event","name":"b","properties":{"z":1,"a":2}},{"type":"identify"}]})";
    EXPECT_EQ(postWithKey("analytics/batch", batch, QStringLiteral("secret")).status, 200);
    EXPECT_EQ(postWithKey("crash/report", R"({"message":"m","contexts":{}})", QStringLiteral("secret")).status, 200);
    EXPECT_EQ(lines("analytics.jsonl"),
              (QStringList{R"({"type":"event","name":"b","properties":{"z":1,"a":2}})", R"({"type":"identify"})"}));
    EXPECT_EQ(lines("crash-reports.jsonl"), QStringList{R"({"message":"m","contexts":{}})"});
}

TEST_F(LocalBackendAnalytics, AWrongOrMissingKeyAndBadBodiesAreRefused) {
    EXPECT_EQ(postWithKey("analytics/batch", R"({"items":[]})", QStringLiteral("other")).status, 401);
    EXPECT_EQ(postWithKey("crash/report", "{}", std::nullopt).status, 401);
    EXPECT_EQ(postWithKey("analytics/batch", R"({"items":{}})", QStringLiteral("secret")).status, 400);
    EXPECT_EQ(postWithKey("analytics/batch", R"({"items":[1]})", QStringLiteral("secret")).status, 400);
    EXPECT_EQ(postWithKey("crash/report", "[]", QStringLiteral("secret")).status, 400);
    EXPECT_TRUE(lines("analytics.jsonl").isEmpty());
    EXPECT_TRUE(lines("crash-reports.jsonl").isEmpty());
}

}  // namespace
