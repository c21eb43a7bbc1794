#include "TextAccessDesktop.h"

#include "Orthova_for_Desktop/TextAccess/AXTextReplacer.h"
#include "Orthova_for_Desktop/TextAccess/TextWriter.h"

using namespace Platform;
using namespace Orthova;
using ContentParser::TextPart;
using ContentParser::TextPartType;

namespace {

const QString noMatch = QStringLiteral("🖍️ replace > selectedText “%1” does not match expected “%2”");
const QString sentence = QStringLiteral("This is a tset of a real editor.");
const QString fixedSentence = QStringLiteral("This is a test of a real editor.");

class AXWriter : public TextAccessDesktop {
protected:
    AXWriter() : window(launch(QStringLiteral("org.example.Editor"))) {}

    ReplacementResult replace(const QString &expected, TextRange range, const QString &replacement,
                              const AXUIElement &element, bool validate = true,
                              const QString &app = QStringLiteral("org.example.Editor")) {
        ReplacementResult result;
        drive(writer.replace(expected, range, replacement, element, app, validate, std::nullopt), &result);
        return result;
    }
    // A web area whose one static text shows text, and a list marker before it when given.
    AXUIElement webArea(const QString &text, const std::optional<QString> &marker = std::nullopt) {
        const AXUIElement area = desktop->addElement(window, QStringLiteral("AXWebArea"));
        const AXUIElement item = desktop->addElement(area, QStringLiteral("AXGroup"));
        if (marker) {
            const AXUIElement listMarker = desktop->addElement(item, QStringLiteral("AXListMarker"));
            desktop->setAttribute(listMarker, QStringLiteral("AXValue"), AXAttributeValue(*marker));
        }
        addText(item, QStringLiteral("AXStaticText"), text, false);
        desktop->focusElement(area);
        return area;
    }

    AXTextReplacer writer{TextWriter::makeKeyEventWriter(keys), keys};
    const AXUIElement window;
};

TEST_F(AXWriter, WritesOverTheRangeOnlyWhileItStillHoldsTheExpectedText) {
    const struct {
        const char *name;
        QString expected;
        bool validate;
        ReplacementResult result;
        QString text;
    } cases[] = {
        {"matching text is replaced", "has", true, {}, "I have a apple"},
        {"another text is refused", "had", true, {ReplacerError::textChanged}, "I has a apple"},
        {"without validation it is written anyway", "had", false, {}, "I have a apple"},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("I has a apple"));
        poster->clearPosted();
        log.clear();

        EXPECT_EQ(replace(testCase.expected, TextRange{2, 3}, QStringLiteral("have"), field, testCase.validate),
                  testCase.result);

        EXPECT_EQ(textOf(field), testCase.text);
        if (!testCase.result.succeeded()) {
            EXPECT_TRUE(poster->posted().empty());
            EXPECT_NE(selection(field), (TextRange{2, 3})) << "nothing selected";
        }
    }
}

// Hosts that answer writes without doing them as asked. Each ends with the sentence fixed, or
// as it was, and the reason; the caret is left at the end of the line, away from the word.
TEST_F(AXWriter, BadHostsEndWithTheTextAsItWasOrAsIntended) {
    using Fault = SimulatedDesktop::WriteFault;
    const struct {
        const char *name;
        Fault fault;
        bool editable;
        ReplacementResult result;
        QString text;
    } cases[] = {
        {"a host that writes as asked", Fault::none, true, {}, fixedSentence},
        {"a selection whose caret stays behind is written through accessibility",
         Fault::caretStaysBehind,
         true,
         {},
         fixedSentence},
        {"without accessibility's write the keys move the caret there",
         Fault::caretStaysBehind,
         false,
         {},
         fixedSentence},
        {"a host that ignores caret moves is reached by keys", Fault::ignoresCaretMoves, false, {}, fixedSentence},
        {"a write answered but not done", Fault::dropsWrites, true, {ReplacerError::writeFailed}, sentence},
        {"a write over another range is put back",
         Fault::writesElsewhere,
         true,
         {ReplacerError::writeUndone},
         sentence},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), sentence);
        desktop->selectText(field, TextRange{sentence.size(), 0});
        desktop->setWriteFault(field, testCase.fault);
        if (!testCase.editable)
            desktop->injectError(field, QStringLiteral("AXSelectedText"), AXError::attributeUnsupported);

        EXPECT_EQ(replace(QStringLiteral("tset"), TextRange{10, 4}, QStringLiteral("test"), field), testCase.result);
        EXPECT_EQ(textOf(field), testCase.text);
    }
}

// A host whose selection neither holds nor can be reached by keys gets nothing typed.
TEST_F(AXWriter, NothingIsTypedWhereNoPlacementIsConfirmed) {
    const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), sentence);
    desktop->setWriteFault(field, SimulatedDesktop::WriteFault::ignoresCaretMoves);
    poster->refuseKey(KeyCode::leftArrow);
    poster->refuseKey(KeyCode::rightArrow);
    poster->clearPosted();

    EXPECT_EQ(replace(QStringLiteral("tset"), TextRange{10, 4}, QStringLiteral("test"), field),
              ReplacementResult{ReplacerError::rangeNotPlaced});
    EXPECT_EQ(textOf(field), sentence);
    EXPECT_TRUE(keyDowns().filter(QStringLiteral("test")).isEmpty());
}

// The host ends while the fix is typed: nothing more goes anywhere, and the write says so.
TEST_F(AXWriter, AHostThatEndsMidWriteGetsNothingMore) {
    const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), sentence);
    desktop->setWriteFault(field, SimulatedDesktop::WriteFault::quitsWhileWriting);
    poster->clearPosted();

    EXPECT_EQ(replace(QStringLiteral("tset"), TextRange{10, 4}, QStringLiteral("test"), field),
              ReplacementResult{ReplacerError::writeFailed});
    EXPECT_EQ(keyDowns().join(QString()), QStringLiteral("test")) << "no undo nor retry after the host ended";
}

TEST_F(AXWriter, AnElementWithoutRoleIsLeftAlone) {
    const AXUIElement field = addText(window, QString(), QStringLiteral("text"));
    EXPECT_EQ(replace(QStringLiteral("te"), TextRange{0, 2}, QStringLiteral("ne"), field),
              ReplacementResult{ReplacerError::roleNotFound});
    EXPECT_TRUE(poster->posted().empty());
    EXPECT_EQ(textOf(field), QStringLiteral("text"));
}

TEST_F(AXWriter, ShortTextsAreTypedLongOnesPasted) {
    const QString family = QStringLiteral("👩‍👩‍👧‍👦");
    const struct {
        const char *name;
        QString replacement;
        QStringList downs;
    } cases[] = {
        {"140 letters are typed", QString(140, QLatin1Char('x')), {}},
        {"140 emoji of several code points are typed", family.repeated(140), {}},
        {"141 letters are pasted", QString(141, QLatin1Char('x')), {"9+cmd"}},
        {"nothing presses Delete once", QString(), {"51"}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("abc"));
        poster->clearPosted();

        EXPECT_EQ(replace(QStringLiteral("b"), TextRange{1, 1}, testCase.replacement, field), ReplacementResult{});

        EXPECT_EQ(textOf(field), QStringLiteral("a") + testCase.replacement + QStringLiteral("c"));
        const QStringList downs = keyDowns();
        if (testCase.downs.isEmpty())
            EXPECT_EQ(downs.join(QString()), testCase.replacement);
        else
            EXPECT_EQ(downs, testCase.downs);
    }
}

// A field whose window gets the keyboard back only a while after the focus write (a native
// Wayland window after a click on the card, seconds later on a busy machine): the typing waits
// for it instead of going into the field that still has the focus.
TEST_F(AXWriter, WritesOnceTheFieldHasTakenTheFocus) {
    for (const std::chrono::milliseconds late : {std::chrono::milliseconds(300), std::chrono::milliseconds(2500)}) {
        SCOPED_TRACE(late.count());
        const AXUIElement other = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("other"));
        const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("I has a apple"), false);
        desktop->focusElement(other);
        desktop->refuseFocusWrites(field, true);
        clock->schedule(late, desktop.get(), [&] { desktop->focusElement(field); });
        poster->clearPosted();

        ReplacementResult result;
        const std::chrono::milliseconds took =
            drive(writer.replace(QStringLiteral("has"), TextRange{2, 3}, QStringLiteral("have"), field,
                                 QStringLiteral("org.example.Editor"), true, std::nullopt),
                  &result);

        EXPECT_EQ(result, ReplacementResult{});
        EXPECT_EQ(textOf(field), QStringLiteral("I have a apple"));
        EXPECT_EQ(textOf(other), QStringLiteral("other"));
        EXPECT_GE(took, late);
        EXPECT_LT(took, AXTextReplacer::focusWait);
    }
}

// A text writer that keeps what it was given and where the selection was then.
class RecordingTextWriter final : public TextWriter {
public:
    explicit RecordingTextWriter(std::function<std::optional<TextRange>()> selection)
        : m_selection(std::move(selection)) {}
    ReplacementResult writeOverSelection(const AXUIElement &element, const QString &replacement) override {
        if (keysGranted && !asked) {
            asked = true;
            return {ReplacerError::keysAsked};
        }
        writes.push_back({replacement, m_selection()});
        AXBackend::shared()->setAttributeValue(element, QStringLiteral("AXSelectedText"), replacement);
        return {};
    }
    ReplacementResult pasteOverSelection(const AXUIElement &, const QString &text) override {
        writes.push_back({QStringLiteral("paste ") + text, m_selection()});
        return {};
    }

    QCoro::Task<bool> keysAnswered() override {
        whileAsked();
        co_return keysGranted.value_or(false);
    }

    std::vector<std::pair<QString, std::optional<TextRange>>> writes;
    // Where set, the first write asks the user for keys, who answer so.
    std::optional<bool> keysGranted;
    std::function<void()> whileAsked = [] {};
    bool asked = false;

private:
    std::function<std::optional<TextRange>()> m_selection;
};

TEST_F(AXWriter, TheGivenTextWriterWritesOverTheRangeOnceItIsSelected) {
    const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("I has a apple"));
    const auto textWriter = std::make_shared<RecordingTextWriter>([&] { return selection(field); });
    AXTextReplacer given(textWriter, keys);
    poster->clearPosted();

    ReplacementResult result;
    drive(given.replace(QStringLiteral("has"), TextRange{2, 3}, QStringLiteral("have"), field,
                        QStringLiteral("org.example.Editor"), true, std::nullopt),
          &result);
    EXPECT_EQ(result, ReplacementResult{});

    ASSERT_EQ(textWriter->writes.size(), 1u);
    EXPECT_EQ(textWriter->writes[0], (std::pair{QStringLiteral("have"), std::optional(TextRange{2, 3})}));
    EXPECT_TRUE(poster->posted().empty()) << "no keys of the default writer";
}

// A write whose paste first asks the user for keys is tried again once they were granted, on the
// field as it is then.
TEST_F(AXWriter, AWriteThatAskedForKeysIsTriedAgainAfterTheAnswer) {
    const struct {
        const char *name;
        bool granted;
        bool typedMeanwhile;
        ReplacementResult result;
        QString text;
    } cases[] = {
        {"granted", true, false, {}, "I have a apple"},
        {"refused", false, false, {ReplacerError::writeFailed}, "I has a apple"},
        {"the text changed meanwhile", true, true, {ReplacerError::textChanged}, "I had a apple"},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("I has a apple"));
        const auto textWriter = std::make_shared<RecordingTextWriter>([&] { return selection(field); });
        textWriter->keysGranted = testCase.granted;
        if (testCase.typedMeanwhile)
            textWriter->whileAsked = [&] { desktop->changeValue(field, QStringLiteral("I had a apple")); };
        AXTextReplacer given(textWriter, keys);

        ReplacementResult result;
        drive(given.replace(QStringLiteral("has"), TextRange{2, 3}, QStringLiteral("have"), field,
                            QStringLiteral("org.example.Editor"), true, std::nullopt),
              &result);
        EXPECT_EQ(result, testCase.result);
        EXPECT_EQ(textOf(field), testCase.text);
        EXPECT_EQ(textWriter->writes.size(), testCase.result.succeeded() ? 1u : 0u);
    }
}

TEST_F(AXWriter, WebAreasCompareWithLineBreaksAsOneSpace) {
    const struct {
        const char *name;
        QString shown;
        QString expected;
        std::optional<QString> marker;
        QString app;
        ReplacementResult result;
    } cases[] = {
        {"a carriage return and line feed match a line feed", "one\r\ntwo", "one\ntwo", {}, "org.example.Browser", {}},
        {"different words still differ",
         "one\r\ntwo",
         "one\nten",
         {},
         "org.example.Browser",
         {ReplacerError::selectedTextValidationFailed}},
        {"Mail drops the list marker", "• Buy milk", "Buy milk", "•", "com.apple.mail", {}},
        {"other applications keep it",
         "• Buy milk",
         "Buy milk",
         "•",
         "org.example.Browser",
         {ReplacerError::selectedTextValidationFailed}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const AXUIElement area = webArea(testCase.shown, testCase.marker);
        poster->clearPosted();

        EXPECT_EQ(replace(testCase.expected, TextRange{0, testCase.shown.size()}, QStringLiteral("done"), area, true,
                          testCase.app),
                  testCase.result);
        EXPECT_EQ(keyDowns(), testCase.result.succeeded() ? QStringList{"done"} : QStringList());
    }
    // A plain text area compares the texts as read.
    const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(replace(QStringLiteral("one\ntwo"), TextRange{0, 8}, QStringLiteral("x"), field),
              ReplacementResult{ReplacerError::textChanged});
}

TEST_F(AXWriter, ListMarkersAreTakenOffTheText) {
    const struct {
        const char *name;
        std::optional<QString> marker;
        QString text;
        QString result;
    } cases[] = {
        {"the marker and the space after it", "1.", "1. Buy milk", "Buy milk"},
        {"every occurrence of the marker", "-", "- a-b", "ab"},
        {"an empty marker removes nothing", "", "1 item", "1 item"},
        {"only marker and punctuation leave nothing", "•", "• .", ""},
        {"no marker: unchanged", std::nullopt, "• Buy milk", "• Buy milk"},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const AXUIElement area = webArea(testCase.text, testCase.marker);
        EXPECT_EQ(AXTextReplacer::textWithoutListMarker(testCase.text, area), testCase.result);
    }
}

TEST_F(AXWriter, AProposalIsSelectedWhereItsPartSays) {
    const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("first line\nsecond lyne"));
    for (const bool relative : {false, true}) {
        SCOPED_TRACE(relative ? "relative" : "absolute");
        desktop->changeValue(field, QStringLiteral("first line\nsecond lyne"));
        TextPart part(field, QStringLiteral("second lyne"), std::nullopt, 11, 0, QStringLiteral("AXTextArea"),
                      TextPartType::block, ContentParser::defaultTextPartSeparators());
        part.setUseRelativeTextSelectionRange(relative);
        CorrectionProposal proposal(QStringLiteral("m1"));
        proposal.text = QStringLiteral("lyne");
        proposal.textPart = part;
        proposal.locationInElement = relative ? 18 : 7;
        proposal.absoluteElementLocation = relative ? 7 : 18;
        proposal.totalElementLength = 4;

        ReplacementResult result;
        drive(writer.replace(proposal, QStringLiteral("line"), field, QStringLiteral("org.example.Editor"), true),
              &result);
        EXPECT_EQ(result, ReplacementResult{});
        EXPECT_EQ(textOf(field), QStringLiteral("first line\nsecond line"));
    }
    CorrectionProposal partless(QStringLiteral("m2"));
    ReplacementResult result;
    drive(writer.replace(partless, QStringLiteral("x"), field, QStringLiteral("org.example.Editor"), true), &result);
    EXPECT_EQ(result, ReplacementResult{ReplacerError::proposalTextPartNotFound});
}

TEST(ReplacerErrors, DescribeThemselves) {
    EXPECT_EQ(description(ReplacerError::parentNotFound), QStringLiteral("The parent element was not found"));
    EXPECT_EQ(description(ReplacerError::roleNotFound), QStringLiteral("The element's role was not found"));
    EXPECT_EQ(description(ReplacerError::selectedTextNotFound), QStringLiteral("The selected text was not found"));
    EXPECT_EQ(description(ReplacerError::proposalTextPartNotFound),
              QStringLiteral("The TextPart for the CorrectionProposal could not be found"));
    EXPECT_EQ(description(ReplacerError::selectedTextValidationFailed),
              QStringLiteral("The selected text did not match the expected text"));
    EXPECT_STREQ(ReplacerFailure(ReplacerError::roleNotFound).what(), "The element's role was not found");
}

}  // namespace

namespace {

// What a write gone wrong can leave, told apart from the user's own edits made meanwhile: only
// the first are ever put back.
TEST(CheckedFieldWriteShapes, OnlyAMisplacedWriteIsTakenForOurs) {
    const struct {
        const char *name;
        QString after;
        bool ours;
    } cases[] = {
        {"typed at the caret after deleting the word", "This is a  of a real editor.test", true},
        {"typed over the range one further", "This is a ttestof a real editor.", true},
        {"deleted and never typed", "This is a  of a real editor.", true},
        {"typed without deleting", "This is a testtset of a real editor.", true},
        {"the fix, then the user typed on", "This is a test of a real editor. More", false},
        {"the user replaced the text", "Another sentence.", false},
        {"the user edited elsewhere", "This was a tset of a real editor.", false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(
            CheckedFieldWrite::isMisplacedWrite(sentence, testCase.after, TextRange{10, 4}, QStringLiteral("test")),
            testCase.ours);
    }
}

}  // namespace
