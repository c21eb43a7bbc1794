// The parser package on the simulated desktop: a general parse of a large web tree and a Mail
// parse of a long reply (requests and time), range mapping through many edits, and the emoji
// table's build (time and size); whole-document parses of 50-page word-processor and
// page-layout documents and one single-page reparse (requests per page and time); a 200-line
// chat composer with 100 emoji images and a 500-line note (requests and time), and the mail
// reply-body cut over 100 KB without any header, where every pattern fails.
#include "ContentParser/AXContentParserGeneral/AXContentParserGeneral.h"
#include "ContentParser/AXContentParserMSWord/AXContentParserMSWord.h"
#include "ContentParser/AXContentParserMail.h"
#include "ContentParser/AXContentParserObsidian.h"
#include "ContentParser/AXContentParserPages/AXContentParserPages.h"
#include "ContentParser/AXContentParserSlack/AXContentParserSlack.h"
#include "ContentParser/EmojiShortcodeTable.h"
#include "ContentParser/EmojiShortcodeTable_p.h"
#include "ContentParser/OutlookHelper/OutlookHelper.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "bench/support/RunBenchmarks.h"

using namespace ContentParser;
using namespace Platform;

namespace {

// A desktop with one window, installed for the process while it lives.
struct HostDesktop {
    HostDesktop() : desktop(SimulatedDesktop::create()) {
        SimulatedDesktop::ApplicationFacts facts;
        facts.pid = 900;
        const AXUIElement application = desktop->launchApplication(facts);
        window.emplace(desktop->addWindow(application, 1, QRectF(0, 0, 1000, 1000)));
    }
    AXUIElement add(const AXUIElement &parent, const QString &role, const QString &text = {}) {
        const AXUIElement element = desktop->addElement(parent, role);
        if (!text.isEmpty())
            desktop->setText(element, text);
        return element;
    }
    void reportRequests(benchmark::State &state, int pages = 0) {
        state.counters["requests"] =
            benchmark::Counter(double(desktop->requestCount()), benchmark::Counter::kAvgIterations);
        if (pages > 0)
            state.counters["requests/page"] =
                benchmark::Counter(double(desktop->requestCount()) / pages, benchmark::Counter::kAvgIterations);
    }

    std::shared_ptr<SimulatedDesktop> desktop;
    const ScopedService<AXBackend> installedDesktop{AXBackend::slot(), desktop};
    std::optional<AXUIElement> window;
};

// 5,000 elements: 1,250 paragraphs, each a group of two runs and a link with one run.
void BM_GeneralParseOf5000ElementWebTree(benchmark::State &state) {
    HostDesktop host;
    const AXUIElement webArea = host.add(*host.window, QStringLiteral("AXWebArea"));
    for (int paragraph = 0; paragraph < 1250; ++paragraph) {
        const AXUIElement group = host.add(webArea, QStringLiteral("AXGroup"));
        host.add(group, QStringLiteral("AXStaticText"), QStringLiteral("Some words in a run "));
        const AXUIElement link = host.add(group, QStringLiteral("AXLink"));
        host.add(link, QStringLiteral("AXStaticText"), QStringLiteral("a link"));
    }
    AXContentParserGeneral parser(defaultTextPartSeparators());
    host.desktop->resetRequestCounts();
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.parse(webArea, QStringLiteral("org.example.Browser")));
    host.reportRequests(state);
}
BENCHMARK(BM_GeneralParseOf5000ElementWebTree)->Unit(benchmark::kMillisecond);

// 200 paragraphs of the user's text above a quoted message of the same size.
void BM_MailParseOf200ParagraphReply(benchmark::State &state) {
    HostDesktop host;
    const AXUIElement webArea = host.add(*host.window, QStringLiteral("AXWebArea"));
    for (int paragraph = 0; paragraph < 200; ++paragraph) {
        const AXUIElement group = host.add(webArea, QStringLiteral("AXGroup"));
        host.add(group, QStringLiteral("AXStaticText"), QStringLiteral("A paragraph the user wrote. "));
    }
    const AXUIElement quote = host.add(webArea, QStringLiteral("AXGroup"));
    host.desktop->setAttribute(quote, QStringLiteral("AXBlockQuoteLevel"), 1);
    for (int paragraph = 0; paragraph < 200; ++paragraph)
        host.add(quote, QStringLiteral("AXStaticText"), QStringLiteral("A quoted paragraph. "));
    AXContentParserMail parser(defaultTextPartSeparators());
    host.desktop->resetRequestCounts();
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.parse(webArea, QStringLiteral("com.apple.mail")));
    host.reportRequests(state);
}
BENCHMARK(BM_MailParseOf200ParagraphReply)->Unit(benchmark::kMillisecond);

constexpr int documentPages = 50;

// A page group of the word processor: header, main text with a described two-cell table and a
// footnote, footer.
AXUIElement addWordPage(HostDesktop &host, const AXUIElement &layout, int64_t location) {
    const AXUIElement pageGroup = host.add(layout, QStringLiteral("AXGroup"));
    host.add(host.add(pageGroup, QStringLiteral("AXGroup")), QStringLiteral("AXTextArea"), QStringLiteral("Header"));
    const AXUIElement main = host.add(pageGroup, QStringLiteral("AXGroup"));
    const QString text =
        QStringLiteral("A page of prose with a note 1 and Table %1 in it. ").arg(location).repeated(20);
    const AXUIElement body = host.add(main, QStringLiteral("AXTextArea"), text);
    host.desktop->setAttribute(body, QStringLiteral("AXSharedCharacterRange"),
                               AXValue(TextRange{location, text.size()}));
    const AXUIElement table = host.add(main, QStringLiteral("AXTable"));
    host.desktop->setAttribute(table, QStringLiteral("AXDescription"), QStringLiteral("Table %1").arg(location));
    const AXUIElement row = host.add(table, QStringLiteral("AXRow"));
    for (const char *cell : {"left", "right"})
        host.add(host.add(host.add(row, QStringLiteral("AXCell")), QStringLiteral("AXGroup")),
                 QStringLiteral("AXTextArea"), QString::fromUtf8(cell));
    const AXUIElement footnote = host.add(main, QStringLiteral("AXGroup"));
    host.add(footnote, QStringLiteral("AXTextArea"), QStringLiteral(" 1"));
    host.add(host.add(footnote, QStringLiteral("AXGroup")), QStringLiteral("AXTextArea"), QStringLiteral("A note."));
    host.add(host.add(pageGroup, QStringLiteral("AXGroup")), QStringLiteral("AXTextArea"), QStringLiteral("Field 3"));
    return pageGroup;
}

// Parses the whole document once per iteration.
void measureDocumentParse(benchmark::State &state, HostDesktop &host, AXContentParser &parser,
                          const AXUIElement &layout, const QString &appIdentifier) {
    host.desktop->resetRequestCounts();
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.parse(layout, appIdentifier));
    host.reportRequests(state, documentPages);
}

void BM_WordParseOf50PageDocument(benchmark::State &state) {
    HostDesktop host;
    const AXUIElement layout = host.add(*host.window, QStringLiteral("AXLayoutArea"));
    for (int page = 0; page < documentPages; ++page)
        addWordPage(host, layout, page * 1000);
    AXContentParserMSWord parser(defaultTextPartSeparators(), QStringLiteral("Field"));
    measureDocumentParse(state, host, parser, layout, QStringLiteral("com.microsoft.Word"));
}
BENCHMARK(BM_WordParseOf50PageDocument)->Unit(benchmark::kMillisecond);

void BM_WordSinglePageReparse(benchmark::State &state) {
    HostDesktop host;
    const AXUIElement layout = host.add(*host.window, QStringLiteral("AXLayoutArea"));
    std::optional<AXUIElement> edited;
    for (int page = 0; page < documentPages; ++page)
        edited = addWordPage(host, layout, page * 1000);
    AXContentParserMSWord parser(defaultTextPartSeparators(), QStringLiteral("Field"));
    const QList<ParsedTree::Page> pages = parser.parseTree(layout);
    host.desktop->resetRequestCounts();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            parser.parseSingle(*edited, pages.value(documentPages - 2), std::nullopt, TextPartType::block));
    host.reportRequests(state, 1);
}
BENCHMARK(BM_WordSinglePageReparse)->Unit(benchmark::kMicrosecond);

// 50 laid-out pages, each with a text box, over one document text.
void BM_PagesParseOf50PageDocument(benchmark::State &state) {
    HostDesktop host;
    const AXUIElement layout = host.add(*host.window, QStringLiteral("AXLayoutArea"));
    const QString pageText = QStringLiteral("A laid-out page of prose.\u2028").repeated(40);
    for (int page = 0; page < documentPages; ++page) {
        const AXUIElement pageElement = host.add(layout, QStringLiteral("AXPage"));
        const AXUIElement textArea = host.add(pageElement, QStringLiteral("AXTextArea"));
        host.desktop->setAttribute(textArea, QStringLiteral("AXSharedCharacterRange"),
                                   AXValue(TextRange{page * pageText.size(), pageText.size()}));
        host.add(host.add(pageElement, QStringLiteral("AXLayoutItem")), QStringLiteral("AXTextArea"),
                 QStringLiteral("A text box."));
    }
    host.add(layout, QStringLiteral("AXTextArea"), pageText.repeated(documentPages));
    AXContentParserPages parser(defaultTextPartSeparators());
    measureDocumentParse(state, host, parser, layout, QStringLiteral("com.apple.iWork.Pages"));
}
BENCHMARK(BM_PagesParseOf50PageDocument)->Unit(benchmark::kMillisecond);

void BM_ElementRangeThrough100Edits(benchmark::State &state) {
    HostDesktop host;
    QString text;
    for (int word = 0; word < 100; ++word)
        text += QStringLiteral("word 12 ");
    TextPart part(*host.window, text, std::nullopt, 0, 0, QStringLiteral("AXTextArea"), TextPartType::block,
                  defaultTextPartSeparators());
    for (int edit = 0; edit < 100; ++edit)
        part.replaceParsedText(edit * 5 + 4, edit * 5 + 7, QString());
    for (auto _ : state)
        benchmark::DoNotOptimize(part.elementRange(TextRange{250, 20}));
}
BENCHMARK(BM_ElementRangeThrough100Edits);

void BM_EmojiTableBuild(benchmark::State &state) {
    qsizetype entries = 0;
    qsizetype characters = 0;
    for (auto _ : state) {
        const QHash<QString, QString> table = detail::mergedEmojiShortcodeTable();
        entries = table.size();
        state.PauseTiming();
        characters = 0;
        for (auto entry = table.cbegin(); entry != table.cend(); ++entry)
            characters += entry.key().size() + entry.value().size();
        state.ResumeTiming();
    }
    state.counters["entries"] = double(entries);
    // The strings' own storage, in bytes; the hash adds its buckets and the string headers.
    state.counters["textBytes"] = double(characters * qsizetype(sizeof(QChar)));
}
BENCHMARK(BM_EmojiTableBuild)->Unit(benchmark::kMillisecond);

// 200 lines of two runs and a link; every other line ends with an emoji image.
void BM_SlackParseOf200LineComposerWith100Emoji(benchmark::State &state) {
    HostDesktop host;
    const AXUIElement composer = host.add(*host.window, QStringLiteral("AXTextArea"));
    for (int line = 0; line < 200; ++line) {
        const AXUIElement group = host.add(composer, QStringLiteral("AXGroup"));
        host.add(group, QStringLiteral("AXStaticText"), QStringLiteral("A message line with "));
        const AXUIElement link = host.add(group, QStringLiteral("AXLink"));
        host.add(link, QStringLiteral("AXStaticText"), QStringLiteral("a link"));
        if (line % 2 == 0) {
            const AXUIElement image = host.add(group, QStringLiteral("AXImage"));
            host.desktop->setAttribute(image, QStringLiteral("AXDOMClassList"), QStringList{QStringLiteral("emoji")});
            host.desktop->setAttribute(image, QStringLiteral("AXDescription"),
                                       QStringLiteral("thumbs up: medium-light skin tone"));
        }
    }
    AXContentParserSlack parser(defaultTextPartSeparators());
    emojiShortcodeTable();  // built once per process, not per parse
    host.desktop->resetRequestCounts();
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.parse(composer, QStringLiteral("com.tinyspeck.slackmacgap")));
    host.reportRequests(state);
}
BENCHMARK(BM_SlackParseOf200LineComposerWith100Emoji)->Unit(benchmark::kMillisecond);

// 500 lines: text with a link, a bullet, inline code and an empty line, in turn.
void BM_ObsidianParseOf500LineNote(benchmark::State &state) {
    HostDesktop host;
    const QString zeroWidthSpace(QChar(0x200B));
    const AXUIElement editor = host.add(*host.window, QStringLiteral("AXTextArea"));
    for (int line = 0; line < 500; ++line) {
        const AXUIElement group = host.add(editor, QStringLiteral("AXGroup"));
        switch (line % 4) {
        case 0: {
            host.add(group, QStringLiteral("AXStaticText"), QStringLiteral("Some words of a note "));
            const AXUIElement link = host.add(group, QStringLiteral("AXLink"));
            host.add(link, QStringLiteral("AXStaticText"), QStringLiteral("a link"));
            break;
        }
        case 1:
            host.add(host.add(group, QStringLiteral("AXGroup")), QStringLiteral("AXStaticText"), zeroWidthSpace);
            host.add(group, QStringLiteral("AXStaticText"), QStringLiteral("-"));
            host.add(host.add(group, QStringLiteral("AXGroup")), QStringLiteral("AXStaticText"), zeroWidthSpace);
            host.add(group, QStringLiteral("AXStaticText"), QStringLiteral("A list item"));
            break;
        case 2: {
            host.add(group, QStringLiteral("AXStaticText"), QStringLiteral("Run "));
            const AXUIElement code = host.add(group, QStringLiteral("AXGroup"));
            host.desktop->setAttribute(code, QStringLiteral("AXSubrole"), QStringLiteral("AXCodeStyleGroup"));
            host.add(code, QStringLiteral("AXStaticText"), QStringLiteral("make"));
            break;
        }
        default:
            break;
        }
    }
    AXContentParserObsidian parser(defaultTextPartSeparators());
    host.desktop->resetRequestCounts();
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.parse(editor, QStringLiteral("md.obsidian")));
    host.reportRequests(state);
}
BENCHMARK(BM_ObsidianParseOf500LineNote)->Unit(benchmark::kMillisecond);

// 100 KB of lines that start like header lines but never complete a header block.
void BM_OutlookReplyBodyOf100KBWithoutHeader(benchmark::State &state) {
    QString text;
    while (text.size() < 100 * 1024)
        text += QStringLiteral("From: someone who wrote a long line about the plans\nDe: alguien\nVan: iemand\n");
    const OutlookHelper helper;
    for (auto _ : state)
        benchmark::DoNotOptimize(helper.replyBody(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
}
BENCHMARK(BM_OutlookReplyBodyOf100KBWithoutHeader)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runBenchmarks(argc, argv); }
