// What real widgets of each toolkit answer through the AT-SPI back end, checked against the
// text host's own view of them, in a private desktop session.
#include "AtSpiTestHost.h"

#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "support/DesktopSession.h"
#include "support/HostSuite.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

using namespace Platform;

namespace {

using TestSupport::TextHostKind;

class AtSpiMappingSession : public testing::TestWithParam<TextHostKind> {};

TEST_P(AtSpiMappingSession, RunsOnTheRealDesktop) {
    if (!TestSupport::requireDesktopPrograms())
        return;
    // The cases of one toolkit alone run in its session beside the others.
    QStringList filters{TestSupport::hostSuiteFilter(QStringLiteral("Hosts/AtSpiMapping"), GetParam())};
    if (GetParam() == TextHostKind::gtk3)
        filters << TestSupport::hostSuiteFilter(QStringLiteral("Hosts/AtSpiMappingOfficeSuite"), GetParam());
    if (GetParam() == TextHostKind::qt5)
        filters << TestSupport::hostSuiteFilter(QStringLiteral("Hosts/AtSpiMappingQt5Bridge"), GetParam());
    if (GetParam() == TextHostKind::qt5 || GetParam() == TextHostKind::qt6)
        filters << TestSupport::hostSuiteFilter(QStringLiteral("Hosts/AtSpiMappingFlatExtents"), GetParam());
    EXPECT_EQ(TestSupport::runInDesktopSession(filters.join(u':')), 0);
}

INSTANTIATE_TEST_SUITE_P(Hosts, AtSpiMappingSession, TestSupport::textHostKinds(), TestSupport::textHostKindTestName);

void expectNear(const QRectF &actual, const QRectF &expected) {
    EXPECT_NEAR(actual.left(), expected.left(), 1) << "left";
    EXPECT_NEAR(actual.top(), expected.top(), 1) << "top";
    EXPECT_NEAR(actual.right(), expected.right(), 1) << "right";
    EXPECT_NEAR(actual.bottom(), expected.bottom(), 1) << "bottom";
}

class AtSpiMapping : public TestSupport::HostSuite {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.start());
        for (const QString &title :
             {QStringLiteral("Editor"), QStringLiteral("Field"), QStringLiteral("Search"), QStringLiteral("Secret")}) {
            const std::optional<AXUIElement> found = host.find(title);
            ASSERT_TRUE(found) << title.toStdString();
            fields.emplace(title, *found);
        }
    }

    // One of the host's four fields, found in SetUp.
    AXUIElement field(const QString &title) const { return fields.at(title); }
    AXAttributeValue read(const AXUIElement &element, const QString &name) {
        const AXResult<AXAttributeValue> answer = host.desktop->copyAttributeValue(element, name);
        EXPECT_EQ(answer.error, AXError::success) << name.toStdString();
        return answer.value;
    }
    // The element's frame on the screen, or nothing when its position or size cannot be read.
    std::optional<QRectF> frame(const AXUIElement &element) {
        const AXAttributeValue position = read(element, QStringLiteral("AXPosition"));
        const AXAttributeValue size = read(element, QStringLiteral("AXSize"));
        const AXValue *origin = position.get<AXValue>();
        const AXValue *extent = size.get<AXValue>();
        if (!origin || !origin->point() || !extent || !extent->size())
            return std::nullopt;
        return QRectF(*origin->point(), *extent->size());
    }
    std::optional<QRectF> bounds(const AXUIElement &element, TextRange range) {
        const auto answer =
            host.desktop->copyParameterizedAttributeValue(element, QStringLiteral("AXBoundsForRange"), AXValue(range));
        const AXValue *value = answer.value.get<AXValue>();
        return value ? value->rect() : std::nullopt;
    }
    // The host's own rectangles for the range, one per line.
    std::vector<QRectF> hostBounds(const QString &field, int start, int length) {
        return hostBounds(host, field, start, length);
    }
    static std::vector<QRectF> hostBounds(AtSpiTestHost &which, const QString &field, int start, int length) {
        const nlohmann::json reply = which.host.send(
            {{"command", "bounds"}, {"field", field.toStdString()}, {"start", start}, {"length", length}});
        std::vector<QRectF> rects;
        for (const auto &rect : reply.value("rects", nlohmann::json::array()))
            rects.emplace_back(rect[0].get<double>(), rect[1].get<double>(), rect[2].get<double>(),
                               rect[3].get<double>());
        return rects;
    }

    // The editor's bounds of a range on one line are the host's own.
    void expectEditorBoundsAsLaidOut(AtSpiTestHost &which, const AXUIElement &editor, int start, int length) {
        const std::vector<QRectF> expected = hostBounds(which, QStringLiteral("Editor"), start, length);
        const std::optional<QRectF> actual = bounds(editor, TextRange{start, length});
        ASSERT_EQ(expected.size(), 1u);
        ASSERT_TRUE(actual);
        expectNear(*actual, expected.front());
    }
    // Starts another host of this kind, with these arguments, read through the same desktop.
    bool startBeside(AtSpiTestHost &other, const QStringList &arguments) {
        other.workspace = host.workspace;
        other.desktop = host.desktop;
        return other.start(arguments);
    }

    AtSpiTestHost host{kind()};
    std::map<QString, AXUIElement> fields;
};
TESTSUPPORT_CHILD_CASES("Hosts/AtSpiMapping.*");

INSTANTIATE_TEST_SUITE_P(Hosts, AtSpiMapping, TestSupport::textHostKinds(), TestSupport::textHostKindTestName);

TEST_P(AtSpiMapping, TheFourFieldsHaveTheirRolesAndThePasswordIsSecure) {
    EXPECT_EQ(read(field(QStringLiteral("Editor")), QStringLiteral("AXRole")), AXAttributeValue("AXTextArea"));
    EXPECT_EQ(read(field(QStringLiteral("Field")), QStringLiteral("AXRole")), AXAttributeValue("AXTextField"));
    EXPECT_EQ(read(field(QStringLiteral("Search")), QStringLiteral("AXRole")), AXAttributeValue("AXTextField"));
    const AXUIElement secret = field(QStringLiteral("Secret"));
    EXPECT_EQ(read(secret, QStringLiteral("AXRole")), AXAttributeValue("AXTextField"));
    EXPECT_EQ(read(secret, QStringLiteral("AXSubrole")), AXAttributeValue("AXSecureTextField"));
    EXPECT_EQ(host.desktop->copyAttributeValue(field(QStringLiteral("Field")), QStringLiteral("AXSubrole")).error,
              AXError::attributeUnsupported);
    EXPECT_EQ(read(host.application(), QStringLiteral("AXRole")), AXAttributeValue("AXApplication"));
}

TEST_P(AtSpiMapping, ValueAndSelectionGoBothWays) {
    const AXUIElement line = field(QStringLiteral("Field"));
    ASSERT_EQ(host.desktop->setAttributeValue(line, QStringLiteral("AXValue"), QStringLiteral("über 😀 text")),
              AXError::success);
    EXPECT_EQ(host.host.send({{"command", "text"}, {"field", "Field"}}).value("text", ""), "über 😀 text");
    EXPECT_EQ(read(line, QStringLiteral("AXValue")), AXAttributeValue(QStringLiteral("über 😀 text")));

    // In the entry and in the editor.
    for (const QString &name : {QStringLiteral("Field"), QStringLiteral("Editor")}) {
        SCOPED_TRACE(name.toStdString());
        host.host.send({{"command", "set-text"}, {"field", name.toStdString()}, {"text", "über 😀 text"}});
        const AXUIElement element = field(name);
        host.host.send({{"command", "select"}, {"field", name.toStdString()}, {"start", 5}, {"end", 7}});
        EXPECT_EQ(read(element, QStringLiteral("AXSelectedTextRange")), AXAttributeValue(AXValue(TextRange{5, 2})));
        EXPECT_EQ(read(element, QStringLiteral("AXSelectedText")), AXAttributeValue(QStringLiteral("😀")));
        // The caret at one end of the selection, past the emoji's two units or before them.
        const AXAttributeValue caret = read(element, QStringLiteral("AXCaretOffset"));
        EXPECT_TRUE(caret == AXAttributeValue(int64_t(5)) || caret == AXAttributeValue(int64_t(7)));

        // Moved from the selection, collapsed to a caret, then made where there is none; still so
        // once the host has handled what the write set off (GTK drops a selection when it reads
        // that it lost PRIMARY).
        const std::pair<TextRange, QString> writes[] = {
            {{8, 4}, QStringLiteral("text")}, {{2, 0}, QString()}, {{0, 4}, QStringLiteral("über")}};
        for (const auto &[range, selected] : writes) {
            ASSERT_EQ(host.desktop->setAttributeValue(element, QStringLiteral("AXSelectedTextRange"), AXValue(range)),
                      AXError::success)
                << range.location << "+" << range.length;
            host.settle(element);
            EXPECT_EQ(read(element, QStringLiteral("AXSelectedTextRange")), AXAttributeValue(AXValue(range)));
            EXPECT_EQ(read(element, QStringLiteral("AXSelectedText")), AXAttributeValue(selected));
            // The caret read is where the host has it: GTK 4.18's text view lets no one move it
            // (the program then holds the selection itself), the others move it as asked.
            if (range.length == 0) {
                const auto told = host.host.send({{"command", "text"}, {"field", name.toStdString()}});
                const QList<uint> hostText = QString::fromStdString(told.value("text", std::string())).toUcs4();
                int64_t hostCaret = told.value("caret", int64_t(-1));
                // GTK's hosts count characters, Qt's UTF-16 units.
                if (kind() == TextHostKind::gtk3 || kind() == TextHostKind::gtk4)
                    hostCaret = QString::fromUcs4(reinterpret_cast<const char32_t *>(hostText.constData()),
                                                  qsizetype(std::clamp<int64_t>(hostCaret, 0, hostText.size())))
                                    .size();
                EXPECT_EQ(read(element, QStringLiteral("AXCaretOffset")), AXAttributeValue(hostCaret));
                if (kind() != TextHostKind::gtk4 || name != u"Editor") {
                    EXPECT_EQ(hostCaret, range.location);
                }
            }
        }
        EXPECT_EQ(
            host.desktop->setAttributeValue(element, QStringLiteral("AXSelectedTextRange"), AXValue(TextRange{9, 40})),
            AXError::illegalArgument);
    }
}

TEST_P(AtSpiMapping, BoundsAndLinesMatchTheHostsLayoutAlsoAfterAnEmoji) {
    const AXUIElement editor = field(QStringLiteral("Editor"));
    const QString text = QStringLiteral("First line\nSecond 😀 line\nThird line");
    host.host.send({{"command", "set-text"}, {"field", "Editor"}, {"text", text.toStdString()}});

    // One word on the first line, and one after the emoji.
    for (const TextRange range : {TextRange{6, 4}, TextRange{20, 4}}) {
        const std::vector<QRectF> expected =
            hostBounds(QStringLiteral("Editor"), int(range.location), int(range.length));
        const std::optional<QRectF> actual = bounds(editor, range);
        ASSERT_EQ(expected.size(), 1u);
        ASSERT_TRUE(actual);
        expectNear(*actual, expected.front());
    }

    // Three lines, each through its range.
    for (int64_t line = 0; line < 3; ++line) {
        const auto range =
            host.desktop->copyParameterizedAttributeValue(editor, QStringLiteral("AXRangeForLine"), line);
        ASSERT_EQ(range.error, AXError::success) << line;
        const AXValue *answered = range.value.get<AXValue>();
        ASSERT_TRUE(answered && answered->range()) << line;
        TextRange span = *answered->range();
        const auto index =
            host.desktop->copyParameterizedAttributeValue(editor, QStringLiteral("AXLineForIndex"), span.location);
        EXPECT_EQ(index.value, AXAttributeValue(line));
        EXPECT_EQ(span.location, QList<int64_t>({0, 11, 26})[line]);
        if (text.mid(span.location + span.length - 1, 1) == u"\n")
            --span.length;  // the line feed lies beyond what the host lays out
        const std::vector<QRectF> expected = hostBounds(QStringLiteral("Editor"), int(span.location), int(span.length));
        const std::optional<QRectF> actual = bounds(editor, span);
        ASSERT_EQ(expected.size(), 1u);
        ASSERT_TRUE(actual);
        expectNear(*actual, expected.front());
    }
    const auto beyond =
        host.desktop->copyParameterizedAttributeValue(editor, QStringLiteral("AXRangeForLine"), int64_t(3));
    EXPECT_EQ(beyond.error, AXError::illegalArgument);
}

// A window that draws its own decorations lies inside margins of its X window, which GTK 4
// names only to a window manager that takes frame extents (openbox takes none).
TEST_P(AtSpiMapping, BoundsMatchTheHostsLayoutInAWindowWithItsOwnDecorations) {
    AtSpiTestHost decorated(kind());
    ASSERT_TRUE(startBeside(decorated, {QStringLiteral("--client-side-decorations")}));
    const std::optional<AXUIElement> editor = decorated.find(QStringLiteral("Editor"));
    ASSERT_TRUE(editor);
    decorated.host.send({{"command", "set-text"}, {"field", "Editor"}, {"text", "Some decorated words"}});
    expectEditorBoundsAsLaidOut(decorated, *editor, 5, 9);
}

TEST_P(AtSpiMapping, AnEmptyRangeIsTheCaretZeroWide) {
    const AXUIElement editor = field(QStringLiteral("Editor"));
    host.host.send({{"command", "set-text"}, {"field", "Editor"}, {"text", "caret"}});
    const std::optional<QRectF> caret = bounds(editor, TextRange{2, 0});
    const std::vector<QRectF> expected = hostBounds(QStringLiteral("Editor"), 2, 1);
    ASSERT_TRUE(caret);
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_EQ(caret->width(), 0);
    EXPECT_NEAR(caret->left(), expected.front().left(), 1);
}

// The window holding a field is looked for up the tree once: a later turn asks the host nothing
// more for it, and the field's bounds there still follow the window when it moves.
TEST_P(AtSpiMapping, TheWindowNumberIsTheHostsWindowFoundOnce) {
    const AXUIElement editor = field(QStringLiteral("Editor"));
    const AXResult<uint32_t> window = host.desktop->getWindow(editor);
    ASSERT_EQ(window.error, AXError::success);
    EXPECT_EQ(window.value, host.host.send({{"command", "win-id"}}).value("winId", 0ul));
    QCoreApplication::processEvents();
    const int before = host.desktop->requestCount();
    EXPECT_EQ(host.desktop->getWindow(editor).value, window.value);
    EXPECT_EQ(host.desktop->requestCount(), before);

    host.host.send({{"command", "set-text"}, {"field", "Editor"}, {"text", "Words that move along"}});
    expectEditorBoundsAsLaidOut(host, editor, 6, 4);
    const std::vector<QRectF> then = hostBounds(QStringLiteral("Editor"), 6, 4);
    host.host.send({{"command", "move"}, {"x", 150}, {"y", 120}});
    EXPECT_TRUE(TestSupport::waitFor([&] {
        QCoreApplication::processEvents();
        const std::vector<QRectF> now = hostBounds(QStringLiteral("Editor"), 6, 4);
        return !now.empty() && !then.empty() && now.front().topLeft() != then.front().topLeft();
    }));
    QCoreApplication::processEvents();
    expectEditorBoundsAsLaidOut(host, editor, 6, 4);
}

// Qt's bridge lays out lines scrolled out of sight above or below the field: what shows is
// what lies inside its frame.
TEST_P(AtSpiMapping, TheVisibleRangeFollowsScrolling) {
    const ScopedService<AXBackend> installed(AXBackend::slot(), host.desktop);
    const AXUIElement editor = field(QStringLiteral("Editor"));
    QString text;
    for (int line = 0; line < 200; ++line)
        text += QStringLiteral("Line %1\n").arg(line, 3, 10, QLatin1Char('0'));
    host.host.send({{"command", "set-text"}, {"field", "Editor"}, {"text", text.toStdString()}});
    host.host.send({{"command", "select"}, {"field", "Editor"}, {"start", 0}, {"end", 0}});
    const std::optional<QRectF> editorFrame = frame(editor);
    ASSERT_TRUE(editorFrame);
    const TextRange whole{0, text.size()};
    const auto visible = [&] { return AccessibilityExtensions::visibleRange(editor, whole, *editorFrame); };

    const std::optional<TextRange> atTop = visible();
    ASSERT_TRUE(atTop);
    EXPECT_EQ(atTop->location, 0);
    EXPECT_LT(atTop->length, whole.length);

    // The caret at the end scrolls the editor down; GTK may still be measuring lines on the way
    // there when the host has answered.
    const TextRange last{text.indexOf(QStringLiteral("Line 199")), 8};
    host.host.send({{"command", "select"}, {"field", "Editor"}, {"start", last.location}, {"end", last.location}});
    std::optional<TextRange> atEnd;
    EXPECT_TRUE(TestSupport::waitFor([&] {
        atEnd = visible();
        return atEnd && atEnd->location + atEnd->length >= last.location + last.length;
    })) << (atEnd ? atEnd->location + atEnd->length : -1)
        << " shown, " << last.location + last.length << " asked";
    ASSERT_TRUE(atEnd);
    EXPECT_GT(atEnd->location, 0);
    EXPECT_LE(atEnd->location, last.location);

    // Scrolling back through the bridge: Qt's lack the method or fail at it, and saying so is the
    // answer.
    // GTK scrolls once it has measured the lines, after it answered.
    const AXError scrolled = host.desktop->scrollToMakeVisible(editor, TextRange{0, 8});
    if (scrolled == AXError::success)
        EXPECT_TRUE(TestSupport::waitFor([&] {
            const std::optional<TextRange> shown = visible();
            return shown && shown->location == 0;
        }));
    else
        EXPECT_EQ(scrolled, AXError::notImplemented);
    EXPECT_EQ(host.desktop->scrollToMakeVisible(editor, TextRange{whole.length, 1}), AXError::illegalArgument);
}

// Toolkits without range extents (GTK 4) are asked only a range's first and last characters
// where those two bound it: left-to-right text on one line.
TEST_P(AtSpiMapping, BoundsHoldEveryCharacterOverALineBreakAndInRightToLeftText) {
    const AXUIElement editor = field(QStringLiteral("Editor"));
    const QString text = QStringLiteral("Left words here\nand \u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD more");
    host.host.send({{"command", "set-text"}, {"field", "Editor"}, {"text", text.toStdString()}});
    const struct {
        const char *what;
        TextRange range;
        bool rightToLeft;
    } cases[] = {
        {"over the line break", {11, 8}, false},
        {"a right-to-left word", {20, 4}, true},
        {"a left-to-right word into a right-to-left one", {16, 6}, true},
    };
    for (const auto &each : cases) {
        // Qt's bridges answer right-to-left range extents some pixels beside where Qt draws them.
        if (each.rightToLeft && (kind() == TextHostKind::qt6 || kind() == TextHostKind::qt5))
            continue;
        const std::optional<QRectF> actual = bounds(editor, each.range);
        ASSERT_TRUE(actual) << each.what;
        // Each character as the host lays it out (Qt's host measures right-to-left text from its
        // start, so its widths can be negative).
        for (int64_t offset = each.range.location; offset < each.range.location + each.range.length; ++offset) {
            if (text.at(offset) == u'\n')
                continue;
            const std::vector<QRectF> character = hostBounds(QStringLiteral("Editor"), int(offset), 1);
            ASSERT_EQ(character.size(), 1u) << each.what;
            EXPECT_TRUE(actual->adjusted(-1, -1, 1, 1).contains(character.front().normalized()))
                << each.what << ", character " << offset;
        }
    }
}

// KDE's editor component answers its characters' boxes without height and moved right by its
// border; the Qt hosts answer so with --flat-extents.
class AtSpiMappingFlatExtents : public AtSpiMapping {};
TESTSUPPORT_CHILD_CASES("Hosts/AtSpiMappingFlatExtents.*");
INSTANTIATE_TEST_SUITE_P(Hosts, AtSpiMappingFlatExtents, testing::Values(TextHostKind::qt6, TextHostKind::qt5),
                         TestSupport::textHostKindTestName);

TEST_P(AtSpiMappingFlatExtents, AnEditorsBoxesWithoutHeightArePlacedOverItsGlyphs) {
    AtSpiTestHost flat(kind());
    ASSERT_TRUE(startBeside(flat, {QStringLiteral("--flat-extents")}));
    const std::optional<AXUIElement> editor = flat.find(QStringLiteral("Editor"));
    ASSERT_TRUE(editor);
    flat.host.send({{"command", "set-text"}, {"field", "Editor"}, {"text", "Hello wrold here\n  second line"}});
    for (const auto &[start, length] : {std::pair(6, 5), std::pair(19, 6), std::pair(3, 0)}) {
        SCOPED_TRACE(start);
        expectEditorBoundsAsLaidOut(flat, *editor, start, length);
    }

    // One line: the height is estimated from the characters' widths.
    flat.host.send({{"command", "set-text"}, {"field", "Editor"}, {"text", "Hello wrold here"}});
    const QRectF expected = hostBounds(flat, QStringLiteral("Editor"), 6, 5).front();
    const std::optional<QRectF> actual = bounds(*editor, TextRange{6, 5});
    ASSERT_TRUE(actual);
    EXPECT_NEAR(actual->left(), expected.left(), 1);
    EXPECT_NEAR(actual->top(), expected.top(), 1);
    EXPECT_NEAR(actual->width(), expected.width(), 1);
    EXPECT_NEAR(actual->height(), expected.height(), expected.height() / 4);
    // Every range of the line ends at one bottom edge, whatever its characters' widths: a word
    // is one underline, never cut into pieces at other heights.
    for (const auto &[start, length] : {std::pair(0, 1), std::pair(6, 1), std::pair(7, 3), std::pair(12, 4)}) {
        const std::optional<QRectF> range = bounds(*editor, TextRange{start, length});
        ASSERT_TRUE(range);
        EXPECT_DOUBLE_EQ(range->bottom(), actual->bottom()) << start << ", " << length;
    }
}

// LibreOffice's window (GTK 3) places its own widgets as if the GTK box holding them lay at the
// window's corner, above its menu bar, until a pointer event reaches it; the GTK 3 host answers
// so with --lagging-panes, and its editor is found at its glyphs without a click.
class AtSpiMappingOfficeSuite : public AtSpiMapping {};
TESTSUPPORT_CHILD_CASES("Hosts/AtSpiMappingOfficeSuite.*");
INSTANTIATE_TEST_SUITE_P(Hosts, AtSpiMappingOfficeSuite, testing::Values(TextHostKind::gtk3),
                         TestSupport::textHostKindTestName);

// The root pane names the window as its parent, or, once the application was asked before its
// window was walked, a frame of its own that holds it alone.
TEST_P(AtSpiMappingOfficeSuite, ThePanesAreFoundWhereTheirGtkHolderShowsThem) {
    for (const QString &shape : {QStringLiteral("--lagging-panes"), QStringLiteral("--lagging-panes-in-own-frame")}) {
        SCOPED_TRACE(shape.toStdString());
        AtSpiTestHost office(kind());
        ASSERT_TRUE(startBeside(office, {shape}));
        const std::optional<AXUIElement> editor = office.find(QStringLiteral("Editor"));
        ASSERT_TRUE(editor);
        office.host.send({{"command", "set-text"}, {"field", "Editor"}, {"text", "Some lagging words"}});
        expectEditorBoundsAsLaidOut(office, *editor, 5, 7);
        const std::vector<QRectF> expected = hostBounds(office, QStringLiteral("Editor"), 5, 7);
        ASSERT_EQ(expected.size(), 1u);
        const QRectF frame(*read(*editor, QStringLiteral("AXPosition")).get<AXValue>()->point(),
                           *read(*editor, QStringLiteral("AXSize")).get<AXValue>()->size());
        EXPECT_TRUE(frame.contains(expected.front())) << "the editor's frame lags its text";
    }
}

// Qt 5's bridge joins the bus only when it finds the bus's address on the root window at its
// start; an X server that reset after the launcher wrote it has none, until we put it back.
class AtSpiMappingQt5Bridge : public AtSpiMapping {};
TESTSUPPORT_CHILD_CASES("Hosts/AtSpiMappingQt5Bridge.*");
INSTANTIATE_TEST_SUITE_P(Hosts, AtSpiMappingQt5Bridge, testing::Values(TextHostKind::qt5),
                         TestSupport::textHostKindTestName);

TEST_P(AtSpiMappingQt5Bridge, AProgramStartedAfterUsJoinsTheBusThoughTheRootWindowLostTheAddress) {
    const std::shared_ptr<XcbConnection> x11 = host.workspace->connection();
    const std::optional<QByteArray> launchers = x11->bytes(x11->root(), "AT_SPI_BUS");
    ASSERT_TRUE(launchers) << "the launcher put no address on the root window";
    xcb_delete_property(x11->connection(), x11->root(), x11->atom("AT_SPI_BUS"));
    x11->flush();
    ASSERT_EQ(x11->bytes(x11->root(), "AT_SPI_BUS"), std::nullopt);

    AtSpiTestHost later(kind());
    later.listen();
    EXPECT_EQ(x11->bytes(x11->root(), "AT_SPI_BUS"), launchers);
    EXPECT_TRUE(later.start()) << "the host never joined the bus";
}

// A field's position and size come from one answer in a turn of the event loop, and a later
// turn asks again.
TEST_P(AtSpiMapping, AFramesPositionAndSizeAreOneRequestAndALaterTurnSeesAMove) {
    const AXUIElement editor = field(QStringLiteral("Editor"));
    const auto requestsFor = [&](const QStringList &names) {
        QCoreApplication::processEvents();
        const int before = host.desktop->requestCount();
        EXPECT_EQ(host.desktop->copyMultipleAttributeValues(editor, names).error, AXError::success);
        return host.desktop->requestCount() - before;
    };
    requestsFor({QStringLiteral("AXPosition")});  // what is learnt once per application
    const int one = requestsFor({QStringLiteral("AXPosition")});
    EXPECT_EQ(requestsFor({QStringLiteral("AXPosition"), QStringLiteral("AXSize")}), one);

    const std::optional<QRectF> before = frame(editor);
    ASSERT_TRUE(before);
    host.host.send({{"command", "move"}, {"x", 150}, {"y", 120}});
    EXPECT_TRUE(TestSupport::waitFor([&] {
        QCoreApplication::processEvents();
        const std::optional<QRectF> now = frame(editor);
        return now && now->topLeft() != before->topLeft();
    }));
}

}  // namespace
