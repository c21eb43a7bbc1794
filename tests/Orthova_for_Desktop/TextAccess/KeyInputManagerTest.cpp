#include "TextAccessDesktop.h"

#include "Platform/Pasteboard/Pasteboard.h"

#include <QMimeData>

using namespace Platform;
using namespace Orthova;
using namespace std::chrono_literals;

namespace {

const QString restored = QStringLiteral("🖍️ insertWithPasteboard(_:type:) > Pasteboard restored");
const QString cancelled = QStringLiteral("🖍️ insertWithPasteboard(_:type:) > Restore Cancelled");
const QString userWins =
    QStringLiteral("🖍️ insertWithPasteboard(_:type:) > Pasteboard changed since paste > not restored");

class KeyInput : public TextAccessDesktop {
protected:
    KeyInput()
        : field(addText(launch(QStringLiteral("org.example.Editor")), QStringLiteral("AXTextArea"), QString())) {}
    // The user copies, as another program would.
    static void copyAsUser(const QString &text) { QGuiApplication::clipboard()->setText(text); }
    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }

    // The typed pieces, in order, as their key-downs carried them.
    QStringList typedPieces() const {
        QStringList pieces;
        for (const KeyEvent &event : poster->posted()) {
            if (event.type == KeyEventType::keyDown)
                pieces.append(event.unicodeString);
        }
        return pieces;
    }

    const AXUIElement field;
};

TEST_F(KeyInput, TypingSplitsIntoPiecesOfTwentyUnitsWithoutHalvingAPair) {
    const QString emoji = QStringLiteral("😀");
    const struct {
        const char *name;
        QString text;
        QList<qsizetype> pieceLengths;
    } cases[] = {
        {"45 units", QString(45, QLatin1Char('a')), {20, 20, 5}},
        {"exactly 20", QString(20, QLatin1Char('b')), {20}},
        {"19 letters then an emoji", QString(19, QLatin1Char('c')) + emoji + QStringLiteral("de"), {19, 4}},
        {"18 letters then an emoji", QString(18, QLatin1Char('c')) + emoji + QStringLiteral("f"), {20, 1}},
        {"empty", QString(), {}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        desktop->changeValue(field, QString());
        poster->clearPosted();
        pauses.clear();

        keys->insertWithKeyEvent(testCase.text);

        const QStringList pieces = typedPieces();
        QList<qsizetype> lengths;
        for (const QString &piece : pieces)
            lengths.append(piece.size());
        EXPECT_EQ(lengths, testCase.pieceLengths);
        EXPECT_EQ(pieces.join(QString()), testCase.text);
        EXPECT_EQ(textOf(field), testCase.text);
        // Each piece goes down and up on the space key, without a source of its own.
        ASSERT_EQ(poster->posted().size(), size_t(2 * pieces.size()));
        for (size_t index = 0; index < poster->posted().size(); ++index) {
            const KeyEvent &event = poster->posted()[index];
            EXPECT_EQ(event.keyCode, KeyCode::space);
            EXPECT_EQ(event.type, index % 2 ? KeyEventType::keyUp : KeyEventType::keyDown);
            EXPECT_FALSE(event.hasPrivateSource);
            EXPECT_EQ(event.flags, 0u);
        }
        EXPECT_EQ(pauses, std::vector<std::chrono::microseconds>(pieces.size(), 4ms));
    }
}

TEST_F(KeyInput, TypingWithoutAnEventLogsAndTypesNothing) {
    poster->refuseKey(KeyCode::space);
    keys->insertWithKeyEvent(QStringLiteral("never"));
    EXPECT_TRUE(poster->posted().empty());
    EXPECT_TRUE(log.lines().contains(QStringLiteral("🖍️ insertWithKeyEvent(_:) > failed to create keyEvent")));
    EXPECT_FALSE(log.lines().contains(QStringLiteral("🖍️ insertWithKeyEvent(_:) > “never”")));
}

TEST_F(KeyInput, PastingPressesCommandVOnTheKeyDownOnly) {
    keys->insertWithPasteboard(QStringLiteral("pasted text"));

    ASSERT_EQ(poster->posted().size(), 2u);
    const KeyEvent &down = poster->posted()[0];
    const KeyEvent &up = poster->posted()[1];
    EXPECT_EQ(down.keyCode, KeyCode::v);
    EXPECT_EQ(down.type, KeyEventType::keyDown);
    EXPECT_EQ(down.flags, KeyEventFlag::command);
    EXPECT_TRUE(down.hasPrivateSource);
    EXPECT_EQ(up.keyCode, KeyCode::v);
    EXPECT_EQ(up.type, KeyEventType::keyUp);
    EXPECT_EQ(up.flags, 0u);
    EXPECT_EQ(textOf(field), QStringLiteral("pasted text"));
    EXPECT_TRUE(keys->ownPasteboardChangeCounts().contains(Pasteboard::general().changeCount()));
}

TEST_F(KeyInput, PastingStoresTheTextUnderTheGivenType) {
    keys->insertWithPasteboard(QStringLiteral("<b>bold</b>"), QStringLiteral("text/html"));
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data(QStringLiteral("text/html")), QByteArray("<b>bold</b>"));
}

TEST_F(KeyInput, TheUsersContentIsBackOneSecondAfterTheLastPaste) {
    copyAsUser(QStringLiteral("user's own"));

    keys->insertWithPasteboard(QStringLiteral("first"));
    advance(500ms);
    keys->insertWithPasteboard(QStringLiteral("second"));
    advance(10ms);
    // The first restore woke early and left the backup for the second one.
    EXPECT_TRUE(log.lines().contains(cancelled));
    EXPECT_TRUE(keys->hasPasteboardBackup());
    EXPECT_EQ(clipboardText(), QStringLiteral("second"));

    advance(980ms);
    EXPECT_EQ(clipboardText(), QStringLiteral("second"));
    advance(20ms);
    EXPECT_EQ(clipboardText(), QStringLiteral("user's own"));
    EXPECT_FALSE(keys->hasPasteboardBackup());
    EXPECT_EQ(log.lines().count(restored), 1);
    EXPECT_EQ(textOf(field), QStringLiteral("firstsecond"));
}

TEST_F(KeyInput, AnEmptyPasteboardStaysEmpty) {
    QGuiApplication::clipboard()->clear();
    keys->insertWithPasteboard(QStringLiteral("brief"));
    advance(1001ms);
    EXPECT_TRUE(Pasteboard::general().copiedItems().isEmpty());
    EXPECT_TRUE(log.lines().contains(restored));
}

TEST_F(KeyInput, ACopyMadeAfterThePasteSurvivesTheRestore) {
    copyAsUser(QStringLiteral("older copy"));
    keys->insertWithPasteboard(QStringLiteral("pasted"));
    advance(500ms);
    copyAsUser(QStringLiteral("newer copy"));

    advance(600ms);

    EXPECT_EQ(clipboardText(), QStringLiteral("newer copy"));
    EXPECT_FALSE(keys->hasPasteboardBackup());
    EXPECT_TRUE(log.lines().contains(userWins));
    EXPECT_FALSE(log.lines().contains(restored));
    // The clipboard's content never reaches the log.
    for (const LogRecord &record : log.records())
        EXPECT_FALSE(record.revealedMessage.contains(QStringLiteral("copy"))) << record.revealedMessage.toStdString();
}

TEST_F(KeyInput, OwnChangeCountsKeepTheHundredLargest) {
    QList<qint64> counts;
    for (int paste = 0; paste < 101; ++paste) {
        keys->insertWithPasteboard(QString::number(paste));
        counts.append(Pasteboard::general().changeCount());
    }
    const QSet<qint64> own = keys->ownPasteboardChangeCounts();
    EXPECT_EQ(own.size(), 100);
    EXPECT_FALSE(own.contains(counts.first()));
    EXPECT_EQ(own, QSet<qint64>(counts.begin() + 1, counts.end()));
}

TEST_F(KeyInput, ArrowsMoveAndExtendThenWait) {
    desktop->changeValue(field, QStringLiteral("abcdef"));
    desktop->selectText(field, TextRange{5, 0});
    const struct {
        const char *name;
        bool extend;
        int64_t count;
        QStringList downs;
        std::chrono::milliseconds took;
    } cases[] = {
        {"left three", false, -3, {"123", "123", "123"}, 10ms},
        {"no move still waits", false, 0, {}, 10ms},
        {"extend none returns at once", true, 0, {}, 0ms},
        {"extend right two", true, 2, {"124+shift", "124+shift"}, 10ms},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        poster->clearPosted();
        const auto took =
            drive(testCase.extend ? keys->extendSelection(testCase.count) : keys->moveCursor(testCase.count));
        EXPECT_EQ(keyDowns(), testCase.downs);
        // The driver moves time one millisecond at a time and counts the step that ended it.
        EXPECT_LE(took, testCase.took + 1ms);
        EXPECT_GE(took, testCase.took);
    }
    EXPECT_EQ(selection(field), (TextRange{2, 2}));
}

TEST_F(KeyInput, PageUpIsOnePressThenAPause) {
    const auto took = drive(keys->pressPageUp());
    EXPECT_EQ(keyDowns(), QStringList{"116"});
    EXPECT_GE(took, 100ms);
    EXPECT_LE(took, 101ms);
}

}  // namespace
