#include "LocalBackendTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>

namespace {
const QString wordsRoute = QStringLiteral("v2/words");
const QString addRoute = QStringLiteral("v2/words/add");
const QString deleteRoute = QStringLiteral("v2/words/delete");

const nlohmann::json accountsTable = {
    {"accounts",
     {{{"userName", "ann"}, {"token", "ann-token"}, {"userId", 7}}, {{"userName", "bob"}, {"token", "bob-token"}}}}};
}  // namespace

class LocalBackendDictionaryTest : public LocalBackendTest {
protected:
    explicit LocalBackendDictionaryTest(nlohmann::json configuration = accountsTable)
        : LocalBackendTest(std::move(configuration)) {}

    static Platform::HTTPHeaderFields headers(const std::optional<QString> &token) {
        Platform::HTTPHeaderFields fields{{QStringLiteral("Content-Type"), QStringLiteral("application/json")}};
        if (token)
            fields.emplace(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + *token);
        return fields;
    }
    Answer postAs(const std::optional<QString> &token, const QString &path, const nlohmann::json &body,
                  const LocalBackend::LocalBackendServer *to = nullptr) {
        return sendTo(to ? *to : server, path, "POST", QByteArray::fromStdString(body.dump()), headers(token));
    }
    Answer addAs(const std::optional<QString> &token, const std::string &word) {
        return postAs(token, addRoute, {{"word", word}});
    }
    nlohmann::json wordsOf(const std::optional<QString> &token) {
        return sendTo(server, wordsRoute, "GET", {}, headers(token)).body["words"];
    }
    // The words the check finds misspelled in text.
    std::vector<std::string> misspelled(const std::optional<QString> &token, const std::string &text,
                                        const LocalBackend::LocalBackendServer *to = nullptr) {
        const Answer answer = postAs(token, checkRoute, checkBody(text), to);
        std::vector<std::string> words;
        for (const nlohmann::json &match : answer.body["matches"]) {
            std::string word;
            icu::UnicodeString::fromUTF8(text)
                .tempSubString(match["offset"].get<int>(), match["length"].get<int>())
                .toUTF8String(word);
            words.push_back(word);
        }
        return words;
    }
    QString dictionaryFile(const QString &account) const {
        return dataFolder.filePath(QStringLiteral("data/dictionaries/%1.json").arg(account));
    }
};

TEST_F(LocalBackendDictionaryTest, AnAddedWordIsSpelledRightForItsAccountOnly) {
    const QString ann = QStringLiteral("ann-token");
    ASSERT_EQ(misspelled(ann, "Ask Orthova about the frobnik."), (std::vector<std::string>{"Orthova", "frobnik"}));

    const Answer added = addAs(ann, "frobnik");
    EXPECT_EQ(added.status, 200) << added.body.dump();
    EXPECT_EQ(added.body, (nlohmann::json{{"added", true}}));
    EXPECT_EQ(addAs(ann, "frobnik").body, (nlohmann::json{{"added", false}}));
    addAs(ann, "Orthova");

    EXPECT_EQ(wordsOf(ann), (nlohmann::json{"frobnik", "Orthova"}));
    EXPECT_TRUE(misspelled(ann, "Ask Orthova about the frobnik.").empty());
    // Rewrites keep the word too.
    EXPECT_EQ(postAs(ann, QStringLiteral("v2/rephrase"), {{"sentence", "A frobnik."}, {"language", "en-US"}})
                  .body["rephrases"],
              nlohmann::json::array());

    // Another account, and a signed-out user, have dictionaries of their own.
    EXPECT_EQ(misspelled(QStringLiteral("bob-token"), "The frobnik."), std::vector<std::string>{"frobnik"});
    EXPECT_EQ(misspelled(std::nullopt, "The frobnik."), std::vector<std::string>{"frobnik"});
    addAs(std::nullopt, "frobnik");
    EXPECT_TRUE(misspelled(std::nullopt, "The frobnik.").empty());
    EXPECT_EQ(wordsOf(QStringLiteral("bob-token")), nlohmann::json::array());

    EXPECT_EQ(postAs(ann, deleteRoute, {{"word", "frobnik"}}).body, (nlohmann::json{{"deleted", true}}));
    EXPECT_EQ(postAs(ann, deleteRoute, {{"word", "frobnik"}}).body, (nlohmann::json{{"deleted", false}}));
    EXPECT_EQ(misspelled(ann, "The frobnik."), std::vector<std::string>{"frobnik"});
    EXPECT_EQ(wordsOf(ann), (nlohmann::json{"Orthova"}));
}

TEST_F(LocalBackendDictionaryTest, TheWordsOutliveARestartInPrivateFiles) {
    addAs(QStringLiteral("ann-token"), "frobnik");
    addAs(std::nullopt, "zorblat");
    server.stop();

    LocalBackend::LocalBackendServer again({0, dataFolder.filePath(QStringLiteral("data")), accountsTable});
    ASSERT_TRUE(again.start());
    EXPECT_TRUE(misspelled(QStringLiteral("ann-token"), "The frobnik.", &again).empty());
    EXPECT_TRUE(misspelled(std::nullopt, "The zorblat.", &again).empty());
    EXPECT_EQ(misspelled(QStringLiteral("bob-token"), "The frobnik.", &again), std::vector<std::string>{"frobnik"});

    // Named by the account's id, and by nothing the user wrote.
    QFile file(dictionaryFile(QStringLiteral("user-7")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(nlohmann::json::parse(file.readAll().toStdString()), (nlohmann::json{{"words", {"frobnik"}}}));
    EXPECT_EQ(file.permissions() & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(QFile::exists(dictionaryFile(QStringLiteral("anonymous"))));
    EXPECT_EQ(QFileInfo(dataFolder.filePath(QStringLiteral("data/dictionaries"))).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

TEST_F(LocalBackendDictionaryTest, BadWordsAndStrangersAreRefused) {
    struct Case {
        const char *name;
        Answer answer;
        int status;
        const char *reason;
    };
    const Case cases[] = {
        {"a space", addAs(std::nullopt, "two words"), 400, "InvalidWord"},
        {"empty", addAs(std::nullopt, ""), 400, "InvalidWord"},
        {"a line break", addAs(std::nullopt, "a\nb"), 400, "InvalidWord"},
        {"too long", addAs(std::nullopt, std::string(101, 'a')), 400, "InvalidWord"},
        {"no word", postAs(std::nullopt, addRoute, nlohmann::json::object()), 400, "BadRequest"},
        {"another member", postAs(std::nullopt, addRoute, {{"word", "a"}, {"list", "x"}}), 400, "BadRequest"},
        {"not JSON", send(addRoute, "POST", "word=a"), 415, "UnsupportedMediaType"},
        {"unknown token", addAs(QStringLiteral("stolen"), "frobnik"), 401, "InvalidCredentials"},
        {"unknown token lists", sendTo(server, wordsRoute, "GET", {}, headers(QStringLiteral("stolen"))), 401,
         "InvalidCredentials"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.answer.status, c.status) << c.answer.body.dump();
        EXPECT_EQ(c.answer.body["error"]["reason"], c.reason);
    }
    EXPECT_EQ(wordsOf(std::nullopt), nlohmann::json::array());
    EXPECT_FALSE(QDir(dataFolder.filePath(QStringLiteral("data/dictionaries"))).exists());
}

// A file that is no word list goes aside untouched, under a name that says so, and the account
// starts a new list that keeps the words added from then on.
TEST_F(LocalBackendDictionaryTest, AFileThatIsNoWordListIsMovedAsideAndANewOneStarted) {
    QDir folder(dataFolder.filePath(QStringLiteral("data/dictionaries")));
    for (const QByteArray &broken : {QByteArray("{\"words\": [\"frob"), QByteArray("{\"words\": [\"ok\", 7]}")}) {
        SCOPED_TRACE(broken.toStdString());
        ASSERT_TRUE(folder.removeRecursively() && QDir().mkpath(folder.path()));
        LocalBackend::LocalBackendServer fresh({0, dataFolder.filePath(QStringLiteral("data")), accountsTable});
        ASSERT_TRUE(fresh.start());
        QFile file(dictionaryFile(QStringLiteral("anonymous")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(broken);
        file.close();

        EXPECT_EQ(postAs(std::nullopt, addRoute, {{"word", "frobnik"}}, &fresh).status, 200);
        EXPECT_TRUE(misspelled(std::nullopt, "The frobnik.", &fresh).empty());
        const QStringList aside = folder.entryList({QStringLiteral("anonymous.json.corrupt-*")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1) << folder.entryList().join(u' ').toStdString();
        QFile kept(folder.filePath(aside.front()));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), broken);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(nlohmann::json::parse(file.readAll().toStdString()), (nlohmann::json{{"words", {"frobnik"}}}));
    }
}

// A store that cannot write (here a file where its folder goes, which fails it as a full disk
// does) answers so, in a way the client tells from a refusal, and keeps nothing.
TEST_F(LocalBackendDictionaryTest, AWriteThatFailsIsAnsweredAsNotStored) {
    ASSERT_TRUE(QDir().mkpath(dataFolder.filePath(QStringLiteral("data"))));
    QFile blocker(dataFolder.filePath(QStringLiteral("data/dictionaries")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const Answer answer = addAs(std::nullopt, "frobnik");
    EXPECT_EQ(answer.status, 503) << answer.body.dump();
    EXPECT_EQ(answer.body["error"]["reason"], "DictionaryNotStored");
    EXPECT_EQ(misspelled(std::nullopt, "The frobnik."), std::vector<std::string>{"frobnik"});
}

// Without an accounts table any token passes; each token keeps a dictionary of its own, under a
// name that does not give the token away.
class LocalBackendDictionaryWithoutAccountsTest : public LocalBackendDictionaryTest {
protected:
    LocalBackendDictionaryWithoutAccountsTest() : LocalBackendDictionaryTest(nlohmann::json::object()) {}
};

TEST_F(LocalBackendDictionaryWithoutAccountsTest, EachTokenHasItsOwnWords) {
    addAs(QStringLiteral("local-token"), "frobnik");
    EXPECT_TRUE(misspelled(QStringLiteral("local-token"), "The frobnik.").empty());
    EXPECT_EQ(misspelled(QStringLiteral("other-token"), "The frobnik."), std::vector<std::string>{"frobnik"});
    const QStringList files = QDir(dataFolder.filePath(QStringLiteral("data/dictionaries"))).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("token-"))) << files[0].toStdString();
    EXPECT_FALSE(files[0].contains(QStringLiteral("local"))) << files[0].toStdString();
}
