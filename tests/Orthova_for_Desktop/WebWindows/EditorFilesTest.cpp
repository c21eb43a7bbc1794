// Files, the clipboard and the plain-text paste on small fixtures.
#include "Orthova_for_Desktop/WebWindows/EditorClipboardContent.h"
#include "Orthova_for_Desktop/WebWindows/EditorControllerFixture.h"
#include "Orthova_for_Desktop/WebWindows/TextFileDecoding.h"
#include "support/TestFiles.h"
#include "support/WaitFor.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;
using namespace TestSupport;
using namespace std::chrono_literals;
using testing::_;

namespace {

const QByteArray editorFilesRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Plain {\\b bold} caf\\'e9\\par next}";

class EditorFiles : public EditorControllerDesktop {
protected:
    EditorFiles() { content->ready = true; }

    QString fixture(const QString &name, const QByteArray &contents) {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(writeTestFile(path, contents));
        return path;
    }
    // Opens the file and waits for what reaches the page (a converted file comes in a task).
    QStringList opened(const QString &path) {
        content->sent.clear();
        controller->handleOpenFileURL(QUrl::fromLocalFile(path));
        // Real time for the converter, whose time-out runs on the virtual clock.
        waitFor([&] {
            drain();
            return !content->sent.empty();
        });
        advance(200ms);
        return content->checkTexts();
    }
    // The page's text without markup.
    static QString shown(const QString &html) {
        QTextDocument document;
        document.setHtml(html);
        return document.toPlainText().trimmed();
    }

    QTemporaryDir folder;
};

TEST_F(EditorFiles, TextFilesAreDecodedByMarkUtf8OrDetection) {
    const QString latin1Text = QStringLiteral("Le café était très animé, où l'on fêtait Noël à côté de la crèche.");
    const struct {
        const char *name;
        QString file;
        QByteArray bytes;
        QString html;
    } cases[] = {
        {"capitals", "NOTES.TXT", "one\r\ntwo <3", "one<br>two &lt;3"},
        {"UTF-16 with mark", "wide.txt", QByteArray("\xFF\xFE", 2) + QByteArray("h\0\xE9\0", 4), "hé"},
        {"UTF-8 with mark", "marked.txt", "\xEF\xBB\xBFna\xC3\xAFve", "naïve"},
        {"UTF-8", "plain.md", "# Title\n\xE2\x80\x93 item", "# Title<br>– item"},
        {"Latin-1", "old.txt", latin1Text.toLatin1(),
         latin1Text.toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;"))},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(opened(fixture(testCase.file, testCase.bytes)), QStringList{testCase.html});
        EXPECT_EQ(content->sent.back().trackingEvent, QStringLiteral("mac:open_text_file"));
    }
}

TEST_F(EditorFiles, HtmlAndRtfFilesAreParsedAndWrittenOutAgainAfterTheirEvent) {
    for (const char *extension : {"html", "rtf"}) {
        EXPECT_CALL(*tracker,
                    trackAmplitudeEvent(TrackerEvent(TrackerEvent::opened_file),
                                        std::optional<TrackerContext>(TrackerContext(TrackerContext::editor)), false,
                                        Tracker::EventType(Tracker::EventType::user), std::optional<QString>(), _,
                                        QVariantMap{{"file_extension", QString::fromLatin1(extension)}}));
    }
    const QStringList html = opened(
        fixture(QStringLiteral("page.HTML"), "<html><body><p>Hi <b>there</b></p><script>x()</script></body></html>"));
    ASSERT_EQ(html.size(), 1);
    EXPECT_TRUE(html.front().contains(QStringLiteral("font-weight:700"))) << html.front().toStdString();

    const QStringList rtf = opened(fixture(QStringLiteral("letter.rtf"), editorFilesRtf));
    ASSERT_EQ(rtf.size(), 1);
    EXPECT_EQ(shown(rtf.front()), QStringLiteral("Plain bold café\nnext"));
    EXPECT_TRUE(rtf.front().contains(QStringLiteral("font-weight:700"))) << rtf.front().toStdString();
    EXPECT_EQ(content->sent.back().isHTML, true);
}

TEST_F(EditorFiles, OtherTypesAreRefusedAndUnreadableFilesReported) {
    for (const char *name : {"page.htm", "paper.pdf", "no-extension"}) {
        controller->handleOpenFileURL(QUrl::fromLocalFile(fixture(QString::fromLatin1(name), "text")));
        advance(200ms);
    }
    EXPECT_EQ(controller->editorWindow(), nullptr);
    EXPECT_EQ(log.lines().filter(QStringLiteral("📝 handleOpenFileURL > file type not supported")).size(), 3);
    EXPECT_TRUE(log.lines().contains(QStringLiteral("📝 handleOpenFileURL > file type not supported htm")));

    controller->handleOpenFileURL(QUrl::fromLocalFile(folder.filePath(QStringLiteral("missing.txt"))));
    controller->setRtfConverter({QStringLiteral("/nonexistent/unrtf")});
    controller->handleOpenFileURL(QUrl::fromLocalFile(fixture(QStringLiteral("a.rtf"), editorFilesRtf)));
    advance(200ms);
    controller->setRtfConverter({});
    controller->handleOpenFileURL(QUrl::fromLocalFile(fixture(QStringLiteral("broken.rtf"), "not rtf at all")));
    waitFor([&] {
        drain();
        return log.lines().filter(QStringLiteral("Read attributed string from RTF file failed")).size() >= 2;
    });
    EXPECT_EQ(log.lines().filter(QStringLiteral("📝 Read string from text file URL failed")).size(), 1);
    EXPECT_EQ(log.lines().filter(QStringLiteral("📝 Read attributed string from RTF file failed")).size(), 2);
    EXPECT_EQ(controller->editorWindow(), nullptr);
}

TEST_F(EditorFiles, UndecodableBytesAreAFailure) {
    EXPECT_FALSE(decodedTextFile("\xEF\xBB\xBF\xFF\xC3(")) << "a UTF-8 mark before bytes that are no UTF-8";
    EXPECT_EQ(decodedTextFile(QByteArray()), QString());
}

TEST_F(EditorFiles, TheClipboardGivesHtmlThenRtfThenPlainText) {
    const QByteArray utf16Html = QByteArray("\xFF\xFE", 2) + QByteArray("<\0i\0>\0\xE9\0<\0/\0i\0>\0", 16);
    const struct {
        const char *name;
        QList<std::pair<QString, QByteArray>> types;
        std::optional<EditorClipboardContent::Kind> kind;
        QString text;
    } cases[] = {
        {"HTML first",
         {{"text/plain", "p"}, {"text/rtf", editorFilesRtf}, {"text/html", "<b>h</b>"}},
         EditorClipboardContent::Kind::html,
         "<b>h</b>"},
        {"HTML in UTF-16", {{"text/html", utf16Html}}, EditorClipboardContent::Kind::html, "<i>é</i>"},
        {"RTF before text", {{"text/plain", "p"}, {"text/rtf", editorFilesRtf}}, EditorClipboardContent::Kind::rtf, {}},
        {"application/rtf", {{"application/rtf", editorFilesRtf}}, EditorClipboardContent::Kind::rtf, {}},
        {"plain text", {{"text/plain", "a\nb"}}, EditorClipboardContent::Kind::plainText, "a\nb"},
        {"nothing usable", {{"image/png", "\x89PNG"}}, std::nullopt, {}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::optional<EditorClipboardContent> content = EditorClipboardContent::of({{testCase.types}});
        ASSERT_EQ(content.has_value(), testCase.kind.has_value());
        if (!content)
            continue;
        EXPECT_EQ(content->kind, *testCase.kind);
        if (content->kind != EditorClipboardContent::Kind::rtf) {
            EXPECT_EQ(content->text(), testCase.text);
        }
    }
}

TEST_F(EditorFiles, TheClipboardOpensInTheEditor) {
    Pasteboard &pasteboard = Pasteboard::general();
    const struct {
        const char *name;
        QList<PasteboardItem> items;
        QString shown;
        bool isHTMLText;
    } cases[] = {
        {"HTML", {{{{"text/html", "<p>x &lt; y</p>"}}}}, "x < y", true},
        {"RTF", {{{{"text/rtf", editorFilesRtf}}}}, "Plain bold café\nnext", true},
        {"plain", {{{{"text/plain", "1 < 2\n3"}}}}, "1 < 2\n3", false},
        {"empty", {}, "", false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        content->sent.clear();
        pasteboard.writeItems(testCase.items);
        runToCompletion(controller->openWithClipboardContent());
        advance(200ms);
        ASSERT_EQ(content->checkTexts().size(), 1);
        EXPECT_EQ(shown(content->checkTexts().front()), testCase.shown);
        EXPECT_EQ(content->sent.front().trackingEvent, QStringLiteral("mac:shortcut"));
    }
    EXPECT_EQ(log.lines().filter(QStringLiteral("📝 openWithClipboardContent() > no text content in clipboard")).size(),
              1);
}

TEST_F(EditorFiles, PasteAndMatchStylePastesPlainText) {
    Pasteboard &pasteboard = Pasteboard::general();
    pasteboard.writeItems({{{{"text/html", "a<br>b &lt;c&gt;"}}}});
    runToCompletion(controller->pasteAndMatchStyle());
    pasteboard.writeItems({{{{"text/rtf", editorFilesRtf}}}});
    runToCompletion(controller->pasteAndMatchStyle());
    pasteboard.writeItems({{{{"text/plain", "<kept>"}}}});
    runToCompletion(controller->pasteAndMatchStyle());
    pasteboard.writeItems({});
    runToCompletion(controller->pasteAndMatchStyle());
    EXPECT_EQ(keyInput->pasted,
              (QList<std::pair<QString, QString>>{
                  {"a\nb <c>", "text/plain"}, {"Plain bold café\nnext ", "text/plain"}, {"<kept>", "text/plain"}}));
}

TEST_F(EditorFiles, ThePanelOpensTheChosenFileInTheBuiltWindow) {
    const QString path = fixture(QStringLiteral("chosen.txt"), "picked");
    QWidget *parent = nullptr;
    controller->setFileChooser([&](QWidget *window) -> QCoro::Task<std::optional<QString>> {
        parent = window;
        co_return path;
    });
    runToCompletion(controller->openFileWithPanel());
    advance(200ms);
    EXPECT_NE(parent, nullptr);
    EXPECT_EQ(parent, controller->editorWindow());
    EXPECT_EQ(content->checkTexts(), QStringList{QStringLiteral("picked")});

    content->sent.clear();
    controller->setFileChooser([](QWidget *) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    runToCompletion(controller->openFileWithPanel());
    advance(200ms);
    EXPECT_TRUE(content->sent.empty());
}

}  // namespace
