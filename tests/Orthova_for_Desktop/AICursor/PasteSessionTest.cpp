#include "AICursorTestDesktop.h"

#include "ContentParser/ParsedTree.h"
#include "Orthova_for_Desktop/AICursor/impl/PasteSession.h"
#include "Orthova_for_Desktop/Seams/CopyPasteActionMonitor.h"
#include "Orthova_for_Desktop/Underlines/TextHighlightSource.h"
#include "Platform/Pasteboard/Pasteboard.h"
#include "support/LogCapture.h"

using namespace Platform;
using namespace Orthova;
using namespace AICursorTesting;

namespace {

// Reports what the test tells it.
class ScriptedPasteMonitor : public CopyPasteActionMonitor {
public:
    void start() override {}
};

class PasteSessionTest : public AICursorTestDesktop {
public:
    PasteSessionTest() {
        desktop->setFrame(field, QRectF(100, 50, 400, 160));
        desktop->setText(field, text);
        focusOn(notes, field);
        session.start();
    }

    DetectedPaste paste(TextRange range, int editSequence) const {
        return DetectedPaste{range, text.mid(range.location, range.length), field, {}, editSequence};
    }
    // The monitor reports an edit that pasted, as it does: the edit's number first.
    void report(const DetectedPaste &pasted) {
        Q_EMIT pastes->textEdited(pasted.editSequence);
        Q_EMIT pastes->detectedPaste(pasted);
        drain();
    }
    int highlightCount() const { return int(highlights->highlights().size()); }

    const QString text = QStringLiteral("I has a apple. It are blue.");
    std::shared_ptr<ScriptedPasteMonitor> pastes = std::make_shared<ScriptedPasteMonitor>();
    ScopedService<CopyPasteActionMonitor> installPastes{CopyPasteActionMonitor::slot(), pastes};
    std::shared_ptr<TextHighlightSource> highlights = TextHighlightSource::makeStandIn();
    ScopedService<TextHighlightSource> installHighlights{TextHighlightSource::slot(), highlights};
    AXUIElement field = desktop->addElement(launch(notes), QStringLiteral("AXTextArea"));
    bool accepting = true;
    int changes = 0;
    PasteSession session{[this](const DetectedPaste &) { return accepting; }, [this] { ++changes; }};
};

TEST_F(PasteSessionTest, APasteOfTheIgnoredClipboardWaitsForTheNextCopy) {
    report(paste({15, 12}, 1));
    ASSERT_TRUE(session.context());
    session.dismissAfterAction(QStringLiteral("onTap"));
    EXPECT_FALSE(session.context());

    report(paste({15, 12}, 2));
    EXPECT_FALSE(session.context()) << "the same clipboard";
    Pasteboard::general().setString(QStringLiteral("It are blue."));
    report(paste({15, 12}, 3));
    EXPECT_TRUE(session.context());
}

TEST_F(PasteSessionTest, ARefusingFilterNeverHoldsAPaste) {
    accepting = false;
    report(paste({15, 12}, 1));
    EXPECT_FALSE(session.context());
    EXPECT_EQ(changes, 0);
}

TEST_F(PasteSessionTest, WithoutAFocusNothingIsTracked) {
    monitor->focus.set(std::nullopt);
    report(paste({15, 12}, 1));
    EXPECT_FALSE(session.context());
}

TEST_F(PasteSessionTest, ANewerPasteReplacesTheOldAndSurvivesTheEnd) {
    report(paste({0, 5}, 1));
    session.activeEditSequence = 1;
    report(paste({15, 12}, 2));
    ASSERT_EQ(session.context()->paste.editSequence, 2);
    session.end();
    EXPECT_TRUE(session.context()) << "newer than the one the offer was activated with";

    session.activeEditSequence.reset();
    session.end();
    EXPECT_TRUE(session.context()) << "activated without a paste";
    session.activeEditSequence = 2;
    session.end();
    EXPECT_FALSE(session.context());
}

TEST_F(PasteSessionTest, OnlyALaterEditClearsThePaste) {
    report(paste({15, 12}, 4));
    Q_EMIT pastes->textEdited(4);
    EXPECT_TRUE(session.context());
    Q_EMIT pastes->textEdited(5);
    EXPECT_FALSE(session.context());
}

TEST_F(PasteSessionTest, TheCaretAfterThePasteKeepsItASelectionClearsIt) {
    selection->start();
    report(paste({15, 12}, 1));
    desktop->selectText(field, {27, 0});
    poll(2);
    EXPECT_TRUE(session.context()) << "the caret moved by the paste";
    desktop->selectText(field, {0, 14});
    poll(2);
    EXPECT_FALSE(session.context());
}

TEST_F(PasteSessionTest, AnotherApplicationOrDocumentMakesThePasteStale) {
    report(paste({15, 12}, 1));
    const AXUIElement other = desktop->addElement(field, QStringLiteral("AXTextArea"));
    focusOn(notes, other);
    EXPECT_TRUE(session.isContextCurrent()) << "another field of the same application";
    focusOn(QStringLiteral("org.example.Other"), other);
    EXPECT_FALSE(session.isContextCurrent());
    session.refresh();
    EXPECT_FALSE(session.context());

    // A document window of a paged word processor, its title naming the document.
    const QString word = QStringLiteral("com.microsoft.Word");
    const AXUIElement window = launch(word, 701);
    desktop->setAttribute(window, QStringLiteral("AXTitle"), AXAttributeValue(QStringLiteral("Report.docx")));
    const AXUIElement layout = desktop->addElement(window, QStringLiteral("AXLayoutArea"));
    const AXUIElement page = desktop->addElement(layout, QStringLiteral("AXTextArea"));
    AXMonitor::Focus document = *monitor->focus.value();
    document.app = {AppInfo{word}, *desktop->runningApplication(701)};
    document.element = page;
    document.documentTitle = QStringLiteral("Report.docx");
    document.documentElement = layout;
    monitor->focus.set(document);
    report(paste({15, 12}, 2));
    EXPECT_TRUE(session.isContextCurrent());
    desktop->setAttribute(window, QStringLiteral("AXTitle"), AXAttributeValue(QStringLiteral("Letter.docx")));
    EXPECT_FALSE(session.isContextCurrent());
}

TEST_F(PasteSessionTest, AnOpenCardClearsThePaste) {
    LogCapture log{{.category = QStringLiteral("PasteSession")}};
    report(paste({15, 12}, 1));
    const ActiveProposal open = ActiveProposal::mailSmartReply();
    card->activeProposal.set(open);
    session.refresh();
    EXPECT_FALSE(session.context());
    EXPECT_TRUE(log.lines().contains("clear: proposal card open: " + open.description()))
        << qPrintable(log.lines().join('\n'));
}

TEST_F(PasteSessionTest, TheHighlightShowsOnceAndClearAlwaysRemovesIt) {
    report(paste({15, 0}, 1));
    session.showHighlight();
    EXPECT_EQ(highlightCount(), 0) << "nothing to highlight";

    report(paste({15, 12}, 2));
    session.showHighlight();
    session.showHighlight();
    EXPECT_EQ(highlightCount(), 1);
    session.clear(QStringLiteral("test"));
    EXPECT_EQ(highlightCount(), 0);

    report(paste({15, 12}, 3));
    session.showHighlight();
    session.dismissAfterAction(QStringLiteral("onTap"));
    session.showHighlight();
    session.clear(QStringLiteral("without a paste"));
    EXPECT_EQ(highlightCount(), 0);
}

TEST_F(PasteSessionTest, CanOperateIsLoggedOnChangeAndConfirms) {
    LogCapture log{{.category = QStringLiteral("PasteSession")}};
    report(paste({15, 12}, 1));
    for (int refresh = 0; refresh < 3; ++refresh)
        session.refresh();
    EXPECT_FALSE(session.isConfirmedActionable()) << "nothing parsed yet";

    parseAsOnePart(field, text);
    SentenceRangeList sentences;
    sentences.append(std::make_shared<SentenceRange>(TextRange{0, 15}));
    sentences.append(std::make_shared<SentenceRange>(TextRange{15, 12}));
    checker->applyParse(checker->outcome().value().parsedTree, sentences);
    for (int refresh = 0; refresh < 3; ++refresh)
        session.refresh();
    EXPECT_TRUE(session.isConfirmedActionable());
    EXPECT_EQ(session.parsedPasteRange(), (TextRange{15, 12}));

    QStringList canOperate;
    for (const QString &line : log.lines())
        if (line.startsWith("🔧 canOperate"))
            canOperate.append(line);
    EXPECT_EQ(canOperate,
              (QStringList{"🔧 canOperate → false | parsedRange=nil (element→parsed mapping not ready) pasteRange={15, "
                           "12} sentences=0 confirmed=false",
                           "🔧 canOperate → true | parsedRange={15, 12} sentences=2 confirmed=false"}));
}

TEST_F(PasteSessionTest, TheClipboardTextNeverReachesTheLog) {
    LogCapture log;
    const QString secret = QStringLiteral("It are blue.");
    report(paste({15, 12}, 1));
    ASSERT_TRUE(session.context());
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains(secret)) << qPrintable(line);
    EXPECT_TRUE(log.lines().contains("detectedPaste accepted: range={15, 12} preview=<12 characters>"))
        << qPrintable(log.lines().join('\n'));
}

}  // namespace
