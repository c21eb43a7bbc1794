#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <functional>

#include <sys/time.h>

using namespace Platform;

namespace {

using Kind = DecodingError::Kind;

// Each read fails with its kind, at the place of the value it refused.
TEST(JsonReader, RefusedReadsNameTheirKindAndPlace) {
    struct Case {
        const char *json;
        std::function<void(const JsonReader &)> read;
        Kind kind;
        QStringList path;
        QString why;
    };
    const std::vector<Case> cases{
        {R"({"a": 1})",
         [](const JsonReader &r) { r[QStringLiteral("b")]; },
         Kind::KeyNotFound,
         {},
         R"(missing key "b")"},
        {R"({"a": [1, "x"]})",
         [](const JsonReader &r) { r[QStringLiteral("a")].numbers(2); },
         Kind::TypeMismatch,
         {"a", "1"},
         "expected a number"},
        {R"({"a": ""})",
         [](const JsonReader &r) { r[QStringLiteral("a")].nonEmptyString(); },
         Kind::TypeMismatch,
         {"a"},
         "expected a non-empty string"},
        {R"({"a": 1.5})",
         [](const JsonReader &r) { r[QStringLiteral("a")].integer(); },
         Kind::TypeMismatch,
         {"a"},
         "expected an integer"},
        {R"({"a": {"b": 7}})",
         [](const JsonReader &r) { r[QStringLiteral("a")].object({QStringLiteral("c")}); },
         Kind::DataCorrupted,
         {"a", "b"},
         "unknown key"},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.json);
        const nlohmann::json document = nlohmann::json::parse(testCase.json);
        try {
            testCase.read(JsonReader(document));
            ADD_FAILURE() << "read";
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind, testCase.kind);
            EXPECT_EQ(error.codingPath, testCase.path);
            EXPECT_EQ(error.debugDescription, testCase.why);
        }
    }
}

TEST(JsonReader, OptionalMembersReadNullAsMissing) {
    const nlohmann::json document = nlohmann::json::parse(R"({"a": null, "b": false})");
    const JsonReader root(document);
    EXPECT_FALSE(root.optional(QStringLiteral("a")));
    EXPECT_FALSE(root.optional(QStringLiteral("c")));
    ASSERT_TRUE(root.optional(QStringLiteral("b")));
    EXPECT_EQ(root.optional(QStringLiteral("b"))->path(), QStringList{QStringLiteral("b")});
}

TEST(JsonReader, RequiredMembersRefuseMissingAndNullAtTheirOwnPlace) {
    const nlohmann::json document = nlohmann::json::parse(R"({"a": {"b": null, "c": 0}})");
    const JsonReader a = JsonReader(document)[QStringLiteral("a")];
    EXPECT_EQ(a.required(QStringLiteral("c")).integer(), 0);
    for (const auto &[key, kind] : {std::pair{"b", Kind::ValueNotFound}, std::pair{"d", Kind::KeyNotFound}}) {
        try {
            a.required(QString::fromLatin1(key));
            ADD_FAILURE() << key;
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind, kind);
            EXPECT_EQ(error.codingPath, (QStringList{"a", key}));
        }
    }
}

// A reader that knows no place (a from_json) fails at the place it was given.
TEST(JsonReader, WithinMovesAnUnplacedRefusalToTheValue) {
    const nlohmann::json document = nlohmann::json::parse(R"({"list": [1, {"x": true}]})");
    const JsonReader item = JsonReader(document)[QStringLiteral("list")].array()[1];
    EXPECT_TRUE(item.within([](const nlohmann::json &json) { return json.contains("x"); }));
    try {
        item.within([](const nlohmann::json &json) { return JsonReader(json)[QStringLiteral("x")].string(); });
        ADD_FAILURE() << "read";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind, Kind::TypeMismatch);
        EXPECT_EQ(error.description(), QStringLiteral("Type mismatch at \"list.1.x\": expected a string"));
    }
}

TEST(JsonReader, ParsingGivesTheDocumentOrTheReason) {
    EXPECT_EQ(parseJson(R"({"a": [1]})"), nlohmann::json::parse(R"({"a": [1]})"));
    const Result<nlohmann::json> broken = parseJson("{\"a\": ");
    ASSERT_FALSE(broken);
    const QString reason = broken.error().description();
    EXPECT_TRUE(reason.startsWith(QStringLiteral("parse error at line 1, column 7"))) << reason.toStdString();
    EXPECT_FALSE(parseJson(""));
}

std::atomic<int> profilingSignals = 0;

void setErrnoOnSignal(int) {
    errno = EINTR;
    ++profilingSignals;
}

// A signal handler that leaves errno set (as one on the JavaScript thread does) must not turn
// the integers of a document being parsed into floating-point numbers.
TEST(JsonReader, IntegersStayIntegersWhenASignalSetsErrnoDuringTheParse) {
    QByteArray document = "[";
    for (int index = 0; index < 100000; ++index)
        document += QByteArray::number(index % 1000 - 500) + ',';
    document += "18446744073709551615, 1.5, -2e3]";

    struct sigaction action {};
    action.sa_handler = setErrnoOnSignal;
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGPROF, &action, &previous), 0);
    // Every 50 µs of this process's CPU time, so the signals keep coming on a loaded machine.
    const itimerval every50Microseconds{{0, 50}, {0, 50}};
    ASSERT_EQ(setitimer(ITIMER_PROF, &every50Microseconds, nullptr), 0);
    int floats = 0;
    Result<nlohmann::json> parsed = Failure(QStringLiteral("not parsed yet"));
    while (profilingSignals < 100) {
        parsed = parseJson(document);
        ASSERT_TRUE(parsed);
        floats += int(std::count_if(parsed->begin(), parsed->end() - 3,
                                    [](const nlohmann::json &value) { return !value.is_number_integer(); }));
    }
    const itimerval off{};
    setitimer(ITIMER_PROF, &off, nullptr);
    sigaction(SIGPROF, &previous, nullptr);

    EXPECT_EQ(floats, 0);
    EXPECT_EQ(parsed->at(100000), nlohmann::json(18446744073709551615u));
    EXPECT_TRUE(parsed->at(100001).is_number_float());
    EXPECT_EQ(parsed->at(100002), nlohmann::json(-2000.0));
}

}  // namespace
