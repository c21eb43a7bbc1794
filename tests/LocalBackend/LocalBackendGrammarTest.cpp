#include "LocalBackend/Grammar/GrammarEngine.h"
#include "LocalBackend/Grammar/GrammarMatches.h"
#include "LocalBackendTestSupport.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/LogCapture.h"

#include <QFile>
#include <QFileInfo>

#include <set>
#include <string>
#include <vector>

using namespace LocalBackend;

namespace {

// The matches that cover exactly [offset, offset + length).
std::vector<nlohmann::json> matchesAt(const nlohmann::json &answer, int offset, int length) {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json &match : answer["matches"]) {
        if (match["offset"] == offset && match["length"] == length)
            found.push_back(match);
    }
    return found;
}

bool isHarper(const nlohmann::json &match) { return match["ruleId"].get<std::string>().starts_with("HARPER_"); }

using GrammarLintKeys = std::vector<std::tuple<std::int64_t, std::int64_t, std::string, std::vector<std::string>>>;

// The engine's lints of the text, sorted, as (start, end, rule, replacements).
GrammarLintKeys grammarLintKeys(const GrammarEngine &engine, const char *text) {
    const auto lints = engine.lint(QString::fromUtf8(text), HarperDialect::american, std::chrono::minutes(1));
    EXPECT_TRUE(lints) << text;
    GrammarLintKeys keys;
    for (const GrammarLint &lint : lints.value_or(std::vector<GrammarLint>{}))
        keys.emplace_back(lint.start, lint.end, lint.rule, lint.replacements);
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace

// LocalBackend with Harper loaded: the engine is shared by the process, so only the first
// test waits for it.
class LocalBackendGrammarTest : public LocalBackendTest {
protected:
    LocalBackendGrammarTest() : LocalBackendTest({{"grammar", nlohmann::json::object()}}) {}

    void SetUp() override {
        LocalBackendTest::SetUp();
        ASSERT_TRUE(harperLoaded()) << "Is Harper installed (scripts/install-deps)?";
    }
};

TEST_F(LocalBackendGrammarTest, FindsCommonMistakesAtTheirUtf16PlaceWithAFix) {
    struct Case {
        const char *text;
        int offset;
        int length;
        const char *categoryId;
        const char *firstFix;
    };
    const Case cases[] = {
        {"This is an test of the the checker.", 8, 2, "GRAMMAR", "a"},
        {"This is an test of the the checker.", 19, 7, "GRAMMAR", "the"},
        {"He go to school.", 3, 2, "GRAMMAR", "goes"},
        {"Their is a problem.", 0, 5, "GRAMMAR", "There"},
        {"I could of done it.", 2, 8, "GRAMMAR", "could have"},
        {"She is taller then me.", 14, 4, "GRAMMAR", "than"},
        // An emoji is two UTF-16 units and one character.
        {"😀 He go to school.", 6, 2, "GRAMMAR", "goes"},
        {"𝒜𝒜 He go to school.", 8, 2, "GRAMMAR", "goes"},
        {"Its a nice day, i think so.", 0, 3, "PUNCTUATION", "It's"},
        {"Its a nice day, i think so.", 16, 1, "CASING", "I"},
        {"This is a  test.", 9, 2, "TYPOGRAPHY", " "},
    };
    for (const Case &testCase : cases) {
        const Answer answer = post(checkRoute, checkBody(testCase.text));
        ASSERT_EQ(answer.status, 200) << testCase.text;
        const auto found = matchesAt(answer.body, testCase.offset, testCase.length);
        ASSERT_EQ(found.size(), 1u) << testCase.text << "\n" << answer.body.dump(1);
        const nlohmann::json &match = found[0];
        EXPECT_TRUE(isHarper(match)) << match.dump();
        EXPECT_EQ(match["categoryId"], testCase.categoryId) << testCase.text;
        ASSERT_FALSE(match["replacements"].empty()) << testCase.text;
        EXPECT_EQ(match["replacements"][0], testCase.firstFix) << testCase.text;
        EXPECT_LE(match["replacements"].size(), 5u);
        const std::set<std::string> distinct(match["replacements"].begin(), match["replacements"].end());
        EXPECT_EQ(distinct.size(), match["replacements"].size()) << match.dump();
        EXPECT_FALSE(match["message"].get<std::string>().empty());
        EXPECT_FALSE(match["shortMessage"].get<std::string>().empty());
    }
}

TEST_F(LocalBackendGrammarTest, OrdinaryProseGetsNoMatch) {
    const std::string prose =
        "The committee met on Tuesday to review the budget for the coming year. After a long discussion, the "
        "members agreed to spend more on the library and less on the parking lot. Everyone thanked the "
        "treasurer, who had prepared clear tables and answered every question patiently.";
    const Answer answer = post(checkRoute, checkBody(prose));
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body["matches"], nlohmann::json::array()) << answer.body.dump(1);
}

TEST_F(LocalBackendGrammarTest, DisabledRulesAndTheUsersWordsAreNotReported) {
    const Answer first = post(checkRoute, checkBody("He go to school."));
    const auto found = matchesAt(first.body, 3, 2);
    ASSERT_EQ(found.size(), 1u) << first.body.dump(1);

    nlohmann::json disabled = checkBody("He go to school.");
    disabled["disabledRules"] = {found[0]["ruleId"]};
    EXPECT_EQ(post(checkRoute, disabled).body["matches"], nlohmann::json::array());

    nlohmann::json ownWord = checkBody("Their is a problem.");
    ownWord["dictionary"] = {"Their"};
    EXPECT_EQ(post(checkRoute, ownWord).body["matches"], nlohmann::json::array());
}

TEST_F(LocalBackendGrammarTest, AMistakeBothEnginesFindIsReportedOnce) {
    struct Case {
        const char *text;
        int offset;
        int length;
        bool harpers;
    };
    const Case cases[] = {
        {"It is is fine.", 3, 5, true},            // repeated word: Harper's, not our rule's
        {"This is a  test.", 9, 2, true},          // two spaces
        {"hello world. It is fine.", 0, 5, true},  // lower-case sentence start
        {"We have a teh problem.", 10, 3, false},  // a misspelling is the spell checker's
        {"I like it , really.", 9, 1, true},       // the space before a comma: " ," with "," is the same change
    };
    for (const Case &testCase : cases) {
        const Answer answer = post(checkRoute, checkBody(testCase.text));
        const auto found = matchesAt(answer.body, testCase.offset, testCase.length);
        ASSERT_EQ(found.size(), 1u) << testCase.text << "\n" << answer.body.dump(1);
        EXPECT_EQ(answer.body["matches"].size(), 1u) << answer.body.dump(1);
        EXPECT_EQ(isHarper(found[0]), testCase.harpers) << found[0].dump();
    }
}

TEST_F(LocalBackendGrammarTest, BadInputNeverBreaksTheCheck) {
    std::string longest;
    while (longest.size() < 99000)
        longest += "He go to school and the the teacher say hello. ";
    const std::string cases[] = {"\u0301", "e\u0301 He go to school.", "\u0301\u0301 He go.", longest};
    for (const std::string &text : cases) {
        const Answer answer = post(checkRoute, checkBody(text));
        EXPECT_EQ(answer.status, 200) << text.substr(0, 40);
    }
    // Harper answers again once the longest lint, abandoned by its request, has run out.
    EXPECT_TRUE(TestSupport::waitUntil(
        [&] { return matchesAt(post(checkRoute, checkBody("He go to school.")).body, 3, 2).size() == 1; },
        std::chrono::minutes(1)));
}

TEST_F(LocalBackendGrammarTest, HealthSaysReadyAndALateLintIsAbandoned) {
    EXPECT_EQ(send(QStringLiteral("v2/health")).body["grammar"], "ready");

    const LogCapture log({QStringLiteral("LocalBackend"), QStringLiteral("Grammar")});
    const auto engine = GrammarEngine::shared(GrammarEngine::assetsIn(GrammarEngine::defaultHarperFolder()));
    EXPECT_FALSE(
        engine->lint(QStringLiteral("He go to school."), HarperDialect::american, std::chrono::milliseconds(0)));
    EXPECT_TRUE(log.lines().join(u'\n').contains(QStringLiteral("abandoned"))) << log.lines().join(u'\n').toStdString();
    // The engine serves the next request as before (given time enough for a loaded machine).
    const auto lints =
        engine->lint(QStringLiteral("He go to school."), HarperDialect::british, std::chrono::minutes(1));
    ASSERT_TRUE(lints);
    EXPECT_EQ(lints->size(), 1u);
}

// Without Harper's files the checks go on with spelling and our rules.
class LocalBackendGrammarMissingTest : public LocalBackendTest {
protected:
    LocalBackendGrammarMissingTest() : LocalBackendTest({{"grammar", {{"harperFolder", "/nonexistent/harper"}}}}) {}

    LogCapture log{{QStringLiteral("LocalBackend"), QStringLiteral("Grammar")}};
};

TEST_F(LocalBackendGrammarMissingTest, ChecksAnswerWithSpellingAndHealthSaysUnavailable) {
    EXPECT_EQ(send(QStringLiteral("v2/health")).body["grammar"], "unavailable");
    const Answer answer = post(checkRoute, checkBody("He go to a tset."));
    ASSERT_EQ(answer.status, 200);
    ASSERT_EQ(answer.body["matches"].size(), 1u) << answer.body.dump(1);
    EXPECT_EQ(answer.body["matches"][0]["ruleId"], "HUNSPELL_RULE_EN_US");
    EXPECT_EQ(log.lines().filter(QStringLiteral("missing asset")).size(), 1) << log.lines().join(u'\n').toStdString();
}

// A binary that does not compile fails both attempts, and the engine says so once.
TEST(LocalBackendGrammarSetupTest, AFailedSetupIsTriedOnceMoreThenUnavailable) {
    QTemporaryDir harperFolder;
    QFile binary(harperFolder.filePath(QStringLiteral("harper_wasm_slim_bg.wasm")));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    binary.write("not a WebAssembly binary");
    binary.close();

    const LogCapture log({QStringLiteral("LocalBackend"), QStringLiteral("Grammar")});
    const GrammarEngine engine(GrammarEngine::assetsIn(harperFolder.path()));
    EXPECT_EQ(engine.waitWhileLoading(std::chrono::minutes(1)), GrammarState::unavailable);
    const QStringList lines = log.lines();
    EXPECT_EQ(lines.filter(QStringLiteral("trying once more")).size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("Harper is unavailable")).size(), 1) << lines.join(u'\n').toStdString();
}

// Harper's set-up loads at its first attempt; the retry is only a safety net. JavaScriptCore's
// WebAssembly tiers trap in the set-up about once in a thousand loads, and not again in a fresh
// context: that trap (a WebAssembly RuntimeError) is what the retry is for, any other first
// failure is ours.
TEST(LocalBackendGrammarSetupTest, HarperLoadsAtTheFirstAttempt) {
    const LogCapture log({QStringLiteral("LocalBackend"), QStringLiteral("Grammar")});
    const GrammarEngine engine(GrammarEngine::assetsIn(GrammarEngine::defaultHarperFolder()));
    ASSERT_EQ(engine.waitWhileLoading(std::chrono::minutes(3)), GrammarState::ready);
    const QStringList lines = log.lines();
    for (const QString &retry : lines.filter(QStringLiteral("trying once more")))
        EXPECT_TRUE(retry.contains(QStringLiteral("name=\"RuntimeError\""))) << retry.toStdString();
    const auto lints =
        engine.lint(QStringLiteral("He go to school."), HarperDialect::american, std::chrono::minutes(1));
    ASSERT_TRUE(lints);
    EXPECT_EQ(lints->size(), 1u);
}

// Most of Harper's data is left as its binary holds it once set up: those pages are read from the
// build's data image when needed, and Harper lints as before.
TEST(LocalBackendGrammarSetupTest, TheDataHarperLeftUnchangedIsReadFromItsImage) {
    const GrammarEngine::Assets assets = GrammarEngine::assetsIn(GrammarEngine::defaultHarperFolder());
    ASSERT_TRUE(QFileInfo::exists(assets.dataImageFile)) << "Is Node.js installed (scripts/install-deps)?";
    const GrammarEngine engine(assets);
    ASSERT_EQ(engine.waitWhileLoading(std::chrono::minutes(3)), GrammarState::ready);
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    qint64 mapped = 0;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        if (!line.endsWith(assets.dataImageFile.toUtf8()))
            continue;
        const QList<QByteArray> range = line.split(' ').first().split('-');
        mapped += range.value(1).toLongLong(nullptr, 16) - range.value(0).toLongLong(nullptr, 16);
    }
    EXPECT_GT(mapped, 4 << 20);
    EXPECT_EQ(grammarLintKeys(engine, "Anna is taller then her brother. He have went there.").size(), 3u);
}

// Once checks pause, Harper's linters are made afresh and their memory handed back: a text never
// seen gets the lints that one like it got before.
TEST(LocalBackendGrammarSetupTest, LintersRenewedWhileIdleFindWhatTheyFoundBefore) {
    const auto clock = std::make_shared<Platform::VirtualTaskClock>();
    const Platform::ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    const LogCapture log({QStringLiteral("LocalBackend"), QStringLiteral("Grammar")});
    const GrammarEngine engine(GrammarEngine::assetsIn(GrammarEngine::defaultHarperFolder()));
    ASSERT_EQ(engine.waitWhileLoading(std::chrono::minutes(3)), GrammarState::ready);
    const auto lintsOf = [&engine](const char *text) { return grammarLintKeys(engine, text); };
    const auto before = lintsOf("Anna is taller then her brother. He have went there.");
    EXPECT_EQ(before.size(), 3u);
    clock->advance(std::chrono::seconds(4));
    EXPECT_TRUE(log.lines().filter(QStringLiteral("renewed")).isEmpty());
    clock->advance(std::chrono::seconds(2));
    EXPECT_EQ(log.lines().filter(QStringLiteral("linters renewed")).size(), 1) << log.lines().join(u'\n').toStdString();
    EXPECT_EQ(lintsOf("Emma is taller then her brother. He have went there."), before);
}

// Checks without pause have Harper's linters renewed once they have linted much, not only when
// idle: Harper keeps the lints of every text it saw.
TEST(LocalBackendGrammarSetupTest, LintersThatLintedMuchAreRenewedWithoutAPause) {
    const auto clock = std::make_shared<Platform::VirtualTaskClock>();
    const Platform::ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    const LogCapture log({QStringLiteral("LocalBackend"), QStringLiteral("Grammar")});
    const GrammarEngine engine(GrammarEngine::assetsIn(GrammarEngine::defaultHarperFolder()));
    ASSERT_EQ(engine.waitWhileLoading(std::chrono::minutes(3)), GrammarState::ready);
    QString text;
    for (int sentence = 0; text.size() < 12'000; ++sentence)
        text += QStringLiteral("Sentence %1 is taller then the one before it. ").arg(sentence);
    // Each lint reaches the bound: the renewal it posts may run before the next line here.
    ASSERT_TRUE(engine.lint(text, HarperDialect::american, std::chrono::minutes(1)));
    text.replace(QStringLiteral("taller"), QStringLiteral("shorter"));
    ASSERT_TRUE(engine.lint(text, HarperDialect::american, std::chrono::minutes(1)));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !log.lines().filter(QStringLiteral("renewed (full)")).isEmpty(); },
                                       std::chrono::minutes(1)))
        << log.lines().join(u'\n').toStdString();
    const auto lints =
        engine.lint(QStringLiteral("He go to school."), HarperDialect::american, std::chrono::minutes(1));
    ASSERT_TRUE(lints);
    EXPECT_EQ(lints->size(), 1u);
}

namespace {

// A folder with a script standing in for Harper's and an empty binary.
class StandInHarper {
public:
    explicit StandInHarper(const char *script) {
        QFile file(m_folder.filePath(QStringLiteral("grammar.js")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script);
        QFile binary(binaryFile());
        EXPECT_TRUE(binary.open(QIODevice::WriteOnly));
    }
    GrammarEngine::Assets assets() const { return {m_folder.filePath(QStringLiteral("grammar.js")), binaryFile(), {}}; }

private:
    QString binaryFile() const { return m_folder.filePath(QStringLiteral("binary.wasm")); }
    QTemporaryDir m_folder;
};

}  // namespace

// A renewal that raises (a trap in Harper's memory) has Harper loaded afresh, not lints failing
// from then on. The script stands in for Harper's: it loads, lints nothing and cannot renew.
TEST(LocalBackendGrammarSetupTest, ARenewalThatFailsLoadsHarperAgain) {
    const StandInHarper harper(
        "globalThis.harperGrammar = { async setup() { return 0; }, lint() { return '[]'; },"
        " renew() { throw new Error('Out of bounds memory access'); } };");

    const auto clock = std::make_shared<Platform::VirtualTaskClock>();
    const Platform::ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    const LogCapture log({QStringLiteral("LocalBackend"), QStringLiteral("Grammar")});
    const GrammarEngine engine(harper.assets());
    ASSERT_EQ(engine.waitWhileLoading(std::chrono::minutes(1)), GrammarState::ready);
    const auto lints = engine.lint(QStringLiteral("He go."), HarperDialect::american, std::chrono::minutes(1));
    ASSERT_TRUE(lints);
    EXPECT_TRUE(lints->empty());
    clock->advance(std::chrono::seconds(6));
    EXPECT_EQ(engine.waitWhileLoading(std::chrono::minutes(1)), GrammarState::ready);
    const QStringList lines = log.lines();
    EXPECT_EQ(lines.filter(QStringLiteral("loading Harper again")).size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("Harper is ready")).size(), 2) << lines.join(u'\n').toStdString();
}

// A linter made on its first lint can trap as the set-up's can, leaving Harper in no known state.
TEST(LocalBackendGrammarSetupTest, ALintThatFailsLoadsHarperAgain) {
    const StandInHarper harper(
        "globalThis.harperGrammar = { async setup() { return 0; }, renew() { return 0; },"
        " lint(text) { if (text.includes('trap')) throw new Error('Out of bounds memory access'); return '[]'; } "
        "};");

    const LogCapture log({QStringLiteral("LocalBackend"), QStringLiteral("Grammar")});
    const GrammarEngine engine(harper.assets());
    ASSERT_EQ(engine.waitWhileLoading(std::chrono::minutes(1)), GrammarState::ready);
    EXPECT_FALSE(engine.lint(QStringLiteral("A trap."), HarperDialect::british, std::chrono::minutes(1)));
    ASSERT_EQ(engine.waitWhileLoading(std::chrono::minutes(1)), GrammarState::ready);
    const QStringList lines = log.lines();
    EXPECT_EQ(lines.filter(QStringLiteral("lint failed, loading Harper again")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("Harper is ready")).size(), 2) << lines.join(u'\n').toStdString();
    const auto answered = engine.lint(QStringLiteral("He go."), HarperDialect::british, std::chrono::minutes(1));
    ASSERT_TRUE(answered);
    EXPECT_TRUE(answered->empty());
}

// Harper treats the text's last sentence apart (no capital asked at its start when it makes
// a paragraph), and each sentence here has stood elsewhere before, or the text was typed a line
// at a time and edited: the lints kept must still be those Harper finds in the whole text.
TEST(LocalBackendGrammarSetupTest, SentencesCheckedBeforeGiveTheWholeTextsLints) {
    struct Case {
        const char *text;
        std::size_t lints;
    };
    const Case finals[] = {
        // "than", and a capital at the start of the second paragraph but not of the last.
        {"She is taller then her brother\n\nthe weather was nice.\n\nHe goes to school.\n\nthe end of it.", 2},
        // A doubled space, a repeated word, two capitals, "has" and "gone".
        {"Mr. Smith go home.  The the cat sat. she left early. We met e.g. Tom. He have went there. the end of it.", 6},
        // A sentence a line: a line break after a title, after a quote, after spaces, before a
        // small letter, and a line that is no sentence.
        {"Ready.\nThis is a tset number 1.\nNumber 2 say that this is a tset.\nMr.\nSmith go home.\n\"Stop.\"\nShe "
         "is taller then him.  \nHe have went there.\nthe the end.\nA list line\nThe last line",
         5},
    };
    const GrammarEngine warm(GrammarEngine::assetsIn(GrammarEngine::defaultHarperFolder()));
    const GrammarEngine whole(GrammarEngine::assetsIn(GrammarEngine::defaultHarperFolder()),
                              GrammarEngine::Reuse::nothing);
    ASSERT_EQ(warm.waitWhileLoading(std::chrono::minutes(3)), GrammarState::ready);
    ASSERT_EQ(whole.waitWhileLoading(std::chrono::minutes(3)), GrammarState::ready);
    std::vector<std::string> earlier{
        "She is taller then her brother\n\nthe weather was nice.",
        "the weather was nice.\n\nHe go to school.\n\nI have went there.",
        "the weather was nice.\n\nHe goes to school.\n\nthe end of it.\n\nI have went there.",
        "the end of it.",
        "The the cat sat. she left early. Mr. Smith go home.  We met e.g. Tom.",
        "He have went there. the end of it. Mr. Smith go home.",
        "Mr. Smith go home."};
    // The lines typed one by one, then the third one edited.
    const std::string lines = finals[2].text;
    for (std::size_t end = lines.find('\n'); end != std::string::npos; end = lines.find('\n', end + 1))
        earlier.push_back(lines.substr(0, end));
    std::string edited = lines;
    edited.replace(edited.find("say that"), 8, "says that");
    earlier.push_back(edited);
    for (const std::string &text : earlier)
        grammarLintKeys(warm, text.c_str());
    for (const Case &final : finals) {
        const auto lints = grammarLintKeys(whole, final.text);
        EXPECT_EQ(grammarLintKeys(warm, final.text), lints) << final.text;
        EXPECT_EQ(lints.size(), final.lints) << final.text;
    }
}

TEST(LocalBackendGrammarMatchesTest, LintsBecomeMatchesOrAreDropped) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8("He go home.");
    const std::vector<TextRange> words{{0, 2}, {3, 2}, {6, 4}};
    const std::vector<std::string> dictionary;
    const std::set<std::string> disabledRules;
    const GrammarFilter filter{text, words, dictionary, disabledRules};
    const auto lint = [](std::string kind, std::int64_t start, std::int64_t end) {
        return GrammarLint{"PronounVerbAgreement",        std::move(kind), "Agree.", start, end,
                           {"a", "b", "c", "d", "e", "f"}};
    };
    const LogCapture log({QStringLiteral("LocalBackend"), QStringLiteral("Grammar")});
    const std::vector<CheckMatch> matches =
        grammarMatches({lint("Agreement", 3, 5), lint("Spelling", 3, 5), lint("Agreement", -1, 2),
                        lint("Agreement", 6, 12), lint("Agreement", 4, 4), lint("Readability", 0, 11)},
                       filter);
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].ruleId, "HARPER_AGREEMENT_PRONOUN_VERB_AGREEMENT");
    EXPECT_EQ(matches[0].ruleDescription, "Pronoun verb agreement");
    EXPECT_EQ(matches[0].issueType, "grammar");
    EXPECT_EQ(matches[0].offset, 3);
    EXPECT_EQ(matches[0].length, 2);
    EXPECT_EQ(matches[0].replacements, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(matches[1].categoryId, "STYLE");
    EXPECT_EQ(matches[1].issueType, "style");
    EXPECT_TRUE(matches[1].picky);
    // The three spans outside the text are logged.
    EXPECT_EQ(log.lines().filter(QStringLiteral("dropped a lint")).size(), 3);

    // A replacement Harper gives twice is offered once.
    const std::vector<CheckMatch> twice = grammarMatches(
        {{"ThereToTheir", "Grammar", "Did you mean?", 0, 2, {"There", "There's", "There's", "a"}}}, filter);
    ASSERT_EQ(twice.size(), 1u);
    EXPECT_EQ(twice[0].replacements, (std::vector<std::string>{"There", "There's", "a"}));

    EXPECT_EQ(harperRuleId("WordChoice", "USUniversities"), "HARPER_WORD_CHOICE_US_UNIVERSITIES");
    EXPECT_EQ(harperRuleId("Miscellaneous", "AnA"), "HARPER_MISCELLANEOUS_AN_A");
}

// At the normal level only errors: hints for text that is not wrong are picky, whatever the kind
// Harper gives them, and an error of a hint's kind is not.
TEST(LocalBackendGrammarMatchesTest, HintsArePickyAndErrorsAreNot) {
    struct Case {
        const char *kind;
        const char *rule;
        bool picky;
        const char *categoryId;
    };
    const Case cases[] = {
        {"Agreement", "PronounVerbAgreement", false, "GRAMMAR"},
        {"Redundancy", "AdjectiveDoubleDegree", false, "GRAMMAR"},  // "more better"
        {"Readability", "LongSentences", true, "STYLE"},
        {"Redundancy", "CondenseAllThe", true, "STYLE"},
        {"Enhancement", "Excellent", true, "STYLE"},
        {"Style", "OxfordComma", true, "STYLE"},
        {"Punctuation", "DiscourseMarkers", true, "PUNCTUATION"},
        {"Punctuation", "CommaFixes", false, "PUNCTUATION"},
        {"Formatting", "Dashes", true, "TYPOGRAPHY"},
        {"Typo", "SplitWords", false, "GRAMMAR"},  // flags errors more often than correct text
        {"Miscellaneous", "NominalWants", true, "GRAMMAR"},
    };
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8("More better.");
    const std::vector<TextRange> words{{0, 4}, {5, 6}};
    const std::vector<std::string> dictionary;
    const std::set<std::string> disabledRules;
    for (const Case &c : cases) {
        const std::vector<CheckMatch> matches =
            grammarMatches({{c.rule, c.kind, "Hint.", 0, 11, {"Better"}}}, {text, words, dictionary, disabledRules});
        ASSERT_EQ(matches.size(), 1u) << c.rule;
        EXPECT_EQ(matches[0].picky, c.picky) << c.rule;
        EXPECT_EQ(matches[0].categoryId, c.categoryId) << c.rule;
    }
}
