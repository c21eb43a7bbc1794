// The AT-SPI back end's pure pieces, without a bus: the role table, the unit conversion, how
// libatspi's error messages become answer codes, the owner of libatspi's objects, and over a
// fake tree of elements the runs of web text, the marker text and the focus search; what each
// toolkit gets wrong, and window coordinates put on the screen.
#include "Platform/Accessibility/AtSpi/AtSpiErrors.h"
#include "Platform/Accessibility/AtSpi/AtSpiFocusSearch.h"
#include "Platform/Accessibility/AtSpi/AtSpiMarkerText.h"
#include "Platform/Accessibility/AtSpi/AtSpiRef.h"
#include "Platform/Accessibility/AtSpi/AtSpiRoleMapping.h"
#include "Platform/Accessibility/AtSpi/AtSpiTextRuns.h"
#include "Platform/Accessibility/AtSpi/AtSpiTextUnits.h"
#include "Platform/Accessibility/AtSpi/AtSpiToolkit.h"

#include <atspi/atspi-constants.h>
#include <glib-object.h>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

struct RoleCase {
    const char *name;
    AtSpiRoleFacts facts;
    const char *role;
    const char *subrole;  // empty: none
};

class AtSpiModelRoles : public testing::TestWithParam<RoleCase> {};

TEST_P(AtSpiModelRoles, MapToTheDesignsNames) {
    const RoleCase &c = GetParam();
    EXPECT_EQ(axRole(c.facts), QString::fromLatin1(c.role));
    EXPECT_EQ(axSubrole(c.facts).value_or(QString()), QString::fromLatin1(c.subrole));
}

AtSpiRoleFacts facts(int role, bool multiLine = false, bool editable = false, bool parentEditable = false,
                     QStringList xmlRoles = {}, int parentRole = ATSPI_ROLE_INVALID) {
    return {role, multiLine, editable, parentEditable, std::move(xmlRoles), parentRole};
}

INSTANTIATE_TEST_SUITE_P(
    Table, AtSpiModelRoles,
    testing::Values(
        RoleCase{"Application", facts(ATSPI_ROLE_APPLICATION), "AXApplication", ""},
        RoleCase{"Dialog", facts(ATSPI_ROLE_DIALOG), "AXWindow", ""},
        RoleCase{"MultiLineText", facts(ATSPI_ROLE_TEXT, true, true), "AXTextArea", ""},
        RoleCase{"SingleLineEntry", facts(ATSPI_ROLE_ENTRY, false, true), "AXTextField", ""},
        RoleCase{"Password", facts(ATSPI_ROLE_PASSWORD_TEXT, false, true), "AXTextField", "AXSecureTextField"},
        RoleCase{"SearchBox", facts(ATSPI_ROLE_ENTRY, false, true, false, {"searchbox"}), "AXTextField",
                 "AXSearchField"},
        RoleCase{"DocumentText", facts(ATSPI_ROLE_DOCUMENT_TEXT), "AXTextArea", ""},
        RoleCase{"WebEditingRoot", facts(ATSPI_ROLE_SECTION, true, true, false), "AXTextArea", ""},
        RoleCase{"InsideAnEditingRoot", facts(ATSPI_ROLE_PARAGRAPH, true, true, true, {}, ATSPI_ROLE_SECTION),
                 "AXGroup", ""},
        RoleCase{"OfficeParagraph", facts(ATSPI_ROLE_PARAGRAPH, true, true, true, {}, ATSPI_ROLE_DOCUMENT_TEXT),
                 "AXTextArea", ""},
        RoleCase{"ReadOnlyOfficeParagraph",
                 facts(ATSPI_ROLE_PARAGRAPH, true, false, false, {}, ATSPI_ROLE_DOCUMENT_TEXT), "AXGroup", ""},
        RoleCase{"WebDocument", facts(ATSPI_ROLE_DOCUMENT_WEB, false, false), "AXWebArea", ""},
        RoleCase{"Label", facts(ATSPI_ROLE_LABEL), "AXStaticText", ""},
        RoleCase{"TableRow", facts(ATSPI_ROLE_TABLE_ROW), "AXRow", ""},
        RoleCase{"Button", facts(ATSPI_ROLE_PUSH_BUTTON), "AXButton", ""},
        RoleCase{"Separator", facts(ATSPI_ROLE_SEPARATOR), "AXSplitter", ""},
        RoleCase{"Other", facts(ATSPI_ROLE_CALENDAR), "AXUnknown", ""}),
    [](const testing::TestParamInfo<RoleCase> &info) { return std::string(info.param.name); });

TEST(AtSpiModelUnits, CharactersAndUtf16UnitsConvertAroundSurrogatePairs) {
    const AtSpiTextUnits units(QStringLiteral("a😀b😀"), false);  // units: a=0, 😀=1..2, b=3, 😀=4..5
    EXPECT_EQ(units.characterCount(), 4);
    EXPECT_EQ(units.toCharacters(3), 2);
    EXPECT_EQ(units.toCharacters(2), 1) << "inside a pair rounds down to its start";
    EXPECT_EQ(units.toCharacters(6), 4);
    EXPECT_EQ(units.toCharacters(99), 4) << "clamped";
    EXPECT_EQ(units.toUtf16(2), 3);
    EXPECT_EQ(units.toUtf16(4), 6);
    EXPECT_EQ(units.toUtf16(-1), 0);
    EXPECT_EQ(units.toCharacters(TextRange{1, 3}), (TextRange{1, 2}));
    EXPECT_EQ(units.toUtf16(TextRange{3, 1}), (TextRange{4, 2}));
}

TEST(AtSpiModelUnits, AToolkitCountingUtf16ConvertsNothing) {
    const AtSpiTextUnits units(QStringLiteral("a😀b"), true);
    EXPECT_EQ(units.toCharacters(TextRange{1, 2}), (TextRange{1, 2}));
    EXPECT_EQ(units.toUtf16(3), 3);
    EXPECT_EQ(units.characterCount(), 4);
}

TEST(AtSpiModelErrors, LibatspiMessagesBecomeAnswerCodes) {
    const std::pair<const char *, AXError> cases[] = {
        {"Did not receive a reply. Possible causes include: the remote application did not send a reply",
         AXError::cannotComplete},
        {"The name :1.9 was not provided by any .service files", AXError::invalidUIElement},
        {"The application no longer exists", AXError::invalidUIElement},
        {"Unknown object '/org/a11y/atspi/accessible/12'", AXError::invalidUIElement},
        {"No such interface 'org.a11y.atspi.Text' at object path '/org/a11y/atspi/accessible/3'",
         AXError::attributeUnsupported},
        {"Something else went wrong", AXError::failure},
    };
    for (const auto &[message, code] : cases)
        EXPECT_EQ(axErrorForAtSpiMessage(QString::fromLatin1(message)), code) << message;
}

// --- Runs of web text ----------------------------------------------------------------------

const QChar embedded(0xFFFC);

AtSpiChildSlot child(int index) { return {index, -1, {}}; }
AtSpiChildSlot run(int index, int64_t start, int64_t length) { return {-1, index, TextRange{start, length}}; }

TEST(AtSpiModelRuns, RunsAndEmbeddedChildrenAlternateInTextOrder) {
    struct Case {
        const char *name;
        QString text;
        int children;
        std::vector<AtSpiChildSlot> slots;
    };
    const Case cases[] = {
        {"text around two links",
         QStringLiteral("Hi %1 and %1.").arg(embedded),
         2,
         {run(0, 0, 3), child(0), run(1, 4, 5), child(1), run(2, 10, 1)}},
        {"links next to each other", QString(2, embedded), 2, {child(0), child(1)}},
        {"no embedded objects", QStringLiteral("plain"), 0, {run(0, 0, 5)}},
        {"more children than embedded characters",
         QStringLiteral("%1 end").arg(embedded),
         3,
         {child(0), run(0, 1, 4), child(1), child(2)}},
        {"no text", QString(), 1, {child(0)}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(childSlots(c.text, c.children), c.slots) << c.name;
        std::vector<TextRange> runs;
        for (const AtSpiChildSlot &slot : c.slots)
            if (slot.isRun())
                runs.push_back(slot.range);
        EXPECT_EQ(textRuns(c.text), runs) << c.name;
    }
}

// --- A fake tree of elements ---------------------------------------------------------------

class FakeNode final : public AXElementReference {
public:
    explicit FakeNode(QString name) : m_name(std::move(name)) {}
    bool isEqual(const AXElementReference &other) const override {
        const auto *same = dynamic_cast<const FakeNode *>(&other);
        return same && same->m_name == m_name;
    }
    std::size_t hash() const override { return qHash(m_name); }
    QString description() const override { return m_name; }

private:
    QString m_name;
};

AXUIElement node(const QString &name) { return AXUIElement(std::make_shared<FakeNode>(name)); }

// Elements by name: a leaf's text, or a paragraph's hypertext whose embedded characters stand for its
// children, as the back end shows them (runs named "<parent>#<run>").
class FakeTextTree final : public AtSpiTextTree {
public:
    struct Node {
        std::optional<QString> leafText;
        QString hypertext;
        QStringList children;
    };
    std::optional<QString> leafText(const AXUIElement &element) override {
        const QString name = element.description();
        if (name.contains(u'#')) {
            const QString parent = name.section(u'#', 0, 0);
            const TextRange range = textRuns(nodes.at(parent).hypertext)[std::size_t(name.section(u'#', 1).toInt())];
            return nodes.at(parent).hypertext.mid(range.location, range.length);
        }
        return nodes.at(name).leafText;
    }
    std::vector<AXUIElement> children(const AXUIElement &element) override {
        const QString name = element.description();
        if (name.contains(u'#'))
            return {};
        const Node &found = nodes.at(name);
        std::vector<AXUIElement> shown;
        for (const AtSpiChildSlot &slot : childSlots(found.hypertext, int(found.children.size())))
            shown.push_back(
                node(slot.isRun() ? QStringLiteral("%1#%2").arg(name).arg(slot.run) : found.children[slot.child]));
        return shown;
    }
    std::map<QString, Node> nodes;
};

// A web area: a heading, a paragraph "Read <this> or <that> now" with two links, and a field.
class AtSpiModelMarkers : public testing::Test {
protected:
    void SetUp() override {
        tree.nodes = {
            {QStringLiteral("web"), {std::nullopt, QString(3, embedded), {"heading", "paragraph", "field"}}},
            {QStringLiteral("heading"), {QStringLiteral("Title "), {}, {}}},
            {QStringLiteral("paragraph"),
             {std::nullopt, QStringLiteral("Read %1 or %1 now").arg(embedded), {"link1", "link2"}}},
            {QStringLiteral("link1"), {std::nullopt, QStringLiteral("this"), {}}},
            {QStringLiteral("link2"), {std::nullopt, QStringLiteral("that"), {}}},
            {QStringLiteral("field"), {QStringLiteral(" field"), {}, {}}},
        };
    }
    FakeTextTree tree;
};

TEST_F(AtSpiModelMarkers, TheMarkerTextIsTheLeavesInPreOrderAndEachElementHasItsSpan) {
    const AtSpiMarkerText web = AtSpiMarkerText::of(tree, node(QStringLiteral("web")));
    EXPECT_EQ(web.text(), QStringLiteral("Title Read this or that now field"));
    const std::pair<const char *, TextRange> spans[] = {
        {"heading", {0, 6}},      {"paragraph", {6, 21}},   {"paragraph#0", {6, 5}},
        {"link1", {11, 4}},       {"paragraph#1", {15, 4}}, {"link2", {19, 4}},
        {"paragraph#2", {23, 4}}, {"field", {27, 6}},       {"web", {0, 33}},
    };
    for (const auto &[name, span] : spans)
        EXPECT_EQ(web.spanOf(QString::fromLatin1(name)), span) << name;
    EXPECT_EQ(web.spanOf(QStringLiteral("elsewhere")), std::nullopt);
    // An element's own marker text starts at 0.
    EXPECT_EQ(AtSpiMarkerText::of(tree, node(QStringLiteral("paragraph"))).text(),
              QStringLiteral("Read this or that now"));
}

TEST_F(AtSpiModelMarkers, AMarkerCountsInItsElementAndItsAncestorsOnly) {
    const AtSpiMarkerText web = AtSpiMarkerText::of(tree, node(QStringLiteral("web")));
    const AtSpiMarkerText paragraph = AtSpiMarkerText::of(tree, node(QStringLiteral("paragraph")));
    const AtSpiMarkerText link1 = AtSpiMarkerText::of(tree, node(QStringLiteral("link1")));
    const AtSpiMarkerPosition inLink2{QStringLiteral("link2"), 3};
    EXPECT_EQ(web.indexOf(inLink2), 22);
    EXPECT_EQ(paragraph.indexOf(inLink2), 16);
    EXPECT_EQ(link1.indexOf(inLink2), std::nullopt) << "not an ancestor";
    EXPECT_EQ(web.indexOf({QStringLiteral("link2"), 5}), std::nullopt) << "past the element's end";
    EXPECT_EQ(web.indexOf({QStringLiteral("web"), 33}), 33);
    EXPECT_EQ(web.indexOf({QStringLiteral("web"), -1}), std::nullopt);
}

TEST_F(AtSpiModelMarkers, ARangeGoesToTheLeavesItCovers) {
    const AtSpiMarkerText web = AtSpiMarkerText::of(tree, node(QStringLiteral("web")));
    using Pieces = std::vector<std::pair<QString, TextRange>>;
    const auto pieces = [&](TextRange range) {
        Pieces found;
        for (const auto &[leaf, part] : web.leavesOf(range))
            found.emplace_back(leaf.description(), part);
        return found;
    };
    EXPECT_EQ(pieces({16, 2}), (Pieces{{"paragraph#1", {1, 2}}})) << "inside one run";
    EXPECT_EQ(pieces({13, 4}), (Pieces{{"link1#0", {2, 2}}, {"paragraph#1", {0, 2}}})) << "across a link's end";
    EXPECT_EQ(pieces({15, 0}), (Pieces{{"paragraph#1", {0, 0}}})) << "a place between two leaves is the later one's";
    EXPECT_EQ(pieces({33, 0}), (Pieces{{"field", {6, 0}}})) << "the end is the last leaf's";
    EXPECT_EQ(pieces({30, 9}), Pieces{}) << "past the end";
}

// An element whose text starts at 100 in its container: the container's markers for it, and
// a backwards marker range, count from there.
TEST_F(AtSpiModelMarkers, AnElementsRangeInItsContainerStartsAtItsSpan) {
    tree.nodes[QStringLiteral("heading")].leafText = QString(100, u'x');
    tree.nodes[QStringLiteral("web")] = {std::nullopt, QString(2, embedded), {"heading", "field"}};
    const AtSpiMarkerText web = AtSpiMarkerText::of(tree, node(QStringLiteral("web")));
    EXPECT_EQ(web.spanOf(QStringLiteral("field")), (TextRange{100, 6}));
    EXPECT_EQ(web.indexOf({QStringLiteral("field"), 3}), 103);
}

TEST(AtSpiModelMarkerValues, MarkersRoundTripAndForeignBytesAreNone) {
    const AtSpiMarkerPosition position{QStringLiteral(":1.5/org/a11y/atspi/accessible/7 run 2 (pid 9)"), 42};
    EXPECT_EQ(decodeAtSpiMarker(encodeAtSpiMarker(position)), position);
    EXPECT_EQ(decodeAtSpiMarker(AXTextMarker(QByteArray("\x00\x01", 2))), std::nullopt);
    EXPECT_EQ(decodeAtSpiMarker(AXTextMarker(QByteArray())), std::nullopt);
    const QByteArray longer = encodeAtSpiMarker(position).bytes() + "x";
    EXPECT_EQ(decodeAtSpiMarker(AXTextMarker(longer)), std::nullopt);
}

// --- Owned references ----------------------------------------------------------------------

TEST(AtSpiModelReferences, EachOwnerHoldsOneReferenceAndTheLastOneFreesTheObject) {
    GObject *object = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
    GObject *watched = object;
    g_object_add_weak_pointer(object, reinterpret_cast<gpointer *>(&watched));
    {
        AtSpiRef<GObject> adopted(object);  // takes over the reference g_object_new handed out
        EXPECT_EQ(object->ref_count, 1u);
        const AtSpiRef<GObject> shared = AtSpiRef<GObject>::share(object);
        AtSpiRef<GObject> copy = adopted;
        EXPECT_EQ(object->ref_count, 3u);
        AtSpiRef<GObject> moved = std::move(copy);
        EXPECT_FALSE(copy);
        EXPECT_EQ(object->ref_count, 3u);
        moved = moved;
        moved = adopted;
        EXPECT_EQ(object->ref_count, 3u);
        moved.reset();
        adopted = AtSpiRef<GObject>();
        EXPECT_EQ(object->ref_count, 1u);
        EXPECT_EQ(shared.get(), object);
    }
    EXPECT_EQ(watched, nullptr);
    EXPECT_FALSE(AtSpiRef<GObject>::share(nullptr));
}

// --- The focus search ----------------------------------------------------------------------

class FakeSearchTree final : public AtSpiSearchTree {
public:
    struct Node {
        States states{false, true, false};
        QStringList children;
    };
    std::optional<States> states(const AXUIElement &element) override {
        ++statesRead;
        const auto found = nodes.find(element.description());
        return found == nodes.end() ? std::nullopt : std::optional(found->second.states);
    }
    std::vector<AXUIElement> children(const AXUIElement &element) override {
        std::vector<AXUIElement> shown;
        for (const QString &name : nodes.at(element.description()).children)
            shown.push_back(node(name));
        return shown;
    }
    std::optional<std::vector<AXUIElement>> matchFocused(const AXUIElement &) override { return matches; }

    // `count` children of `parent`, named "<prefix><i>".
    void addChildren(const QString &parent, const QString &prefix, int count) {
        for (int index = 0; index < count; ++index) {
            nodes[parent].children << prefix + QString::number(index);
            nodes[prefix + QString::number(index)];
        }
    }
    // A chain below `parent`, `length` deep, named "<prefix><depth>".
    void addChain(const QString &parent, const QString &prefix, int length) {
        QString above = parent;
        for (int depth = 1; depth <= length; ++depth) {
            nodes[above].children << prefix + QString::number(depth);
            above = prefix + QString::number(depth);
            nodes[above];
        }
    }
    void focus(const QString &name) { nodes[name].states.focused = true; }

    std::map<QString, Node> nodes{{QStringLiteral("window"), {}}};
    std::optional<std::vector<AXUIElement>> matches;
    int statesRead = 0;
};

std::optional<QString> searched(FakeSearchTree &tree) {
    const auto found = searchFocused(tree, node(QStringLiteral("window")));
    return found ? std::optional(found->description()) : std::nullopt;
}

TEST(AtSpiModelSearch, FindsTheFocusedElementWithinItsLimits) {
    struct Case {
        const char *name;
        std::function<void(FakeSearchTree &)> build;
        std::optional<QString> found;
    };
    const Case cases[] = {
        {"in the 500th shown element", [](FakeSearchTree &t) { t.addChildren("window", "c", 499), t.focus("c498"); },
         "c498"},
        {"past 500 shown elements", [](FakeSearchTree &t) { t.addChildren("window", "c", 500), t.focus("c499"); },
         std::nullopt},
        {"hidden elements do not count",
         [](FakeSearchTree &t) {
             t.addChildren("window", "h", 100);
             for (int i = 0; i < 100; ++i)
                 t.nodes["h" + QString::number(i)].states.showing = false;
             t.addChildren("window", "c", 450);
             t.focus("c449");
         },
         "c449"},
        {"40 levels deep", [](FakeSearchTree &t) { t.addChain("window", "d", 40), t.focus("d40"); }, "d40"},
        {"41 levels deep", [](FakeSearchTree &t) { t.addChain("window", "d", 41), t.focus("d41"); }, std::nullopt},
        {"below a hidden element",
         [](FakeSearchTree &t) {
             t.addChain("window", "d", 2), t.focus("d2");
             t.nodes["d1"].states.showing = false;
         },
         std::nullopt},
        {"below elements only marked visible",
         [](FakeSearchTree &t) {
             t.addChain("window", "d", 2), t.focus("d2");
             for (const char *name : {"d1", "d2"})
                 t.nodes[name].states.showing = false, t.nodes[name].states.visible = true;
         },
         "d2"},
        {"below a container that manages its descendants",
         [](FakeSearchTree &t) {
             t.addChain("window", "d", 2), t.focus("d2");
             t.nodes["d1"].states.managesDescendants = true;
         },
         std::nullopt},
        {"a focused container that manages its descendants",
         [](FakeSearchTree &t) {
             t.addChain("window", "d", 2), t.focus("d1");
             t.nodes["d1"].states.managesDescendants = true;
         },
         "d1"},
        {"a child that is gone", [](FakeSearchTree &t) { t.nodes["window"].children << "gone"; }, std::nullopt},
    };
    for (const Case &c : cases) {
        FakeSearchTree tree;
        c.build(tree);
        EXPECT_EQ(searched(tree), c.found) << c.name;
    }
}

TEST(AtSpiModelSearch, TheApplicationsOwnSearchIsUsedWhereOffered) {
    FakeSearchTree tree;
    tree.addChain("window", "d", 3);
    tree.focus("d3");
    tree.matches = std::vector<AXUIElement>{node(QStringLiteral("d2"))};
    EXPECT_EQ(searched(tree), QStringLiteral("d2"));
    EXPECT_EQ(tree.statesRead, 0) << "no walk of the tree";
    tree.matches = std::vector<AXUIElement>{};
    EXPECT_EQ(searched(tree), std::nullopt) << "it found no focused element";
}

// --- Toolkits and window coordinates -------------------------------------------------------

TEST(AtSpiModelToolkits, CountingAndMeasuringFollowTheToolkitsNameAndVersion) {
    struct Case {
        const char *name;
        const char *version;
        AtSpiToolkit toolkit;
    };
    const AtSpiToolkit qt{
        .countsUtf16 = true, .rangeEndsOnePastEnd = true, .family = ToolkitFamily::qt, .answersScrolling = false};
    const AtSpiToolkit gtk4{.family = ToolkitFamily::gtk4,
                            .windowCoordinatesOnly = true,
                            .answersRangeExtents = false,
                            .answersScrolling = false,
                            .readsToTheEndAtMinusOne = false,
                            .answersSelecting = false};
    const AtSpiToolkit gtk3{.family = ToolkitFamily::gtk3};
    const Case cases[] = {
        {"Qt", "6.4.2", qt},   {"Qt", "5.15.8", qt},           {"QT", "", qt},        {"GTK", "4.8.3", gtk4},
        {"gtk", "4.14", gtk4}, {"gtk", "3.24.38", gtk3},       {"GTK", "", gtk3},     {"Gecko", "128.0", {}},
        {"", "", {}},          {"GTK", "not a version", gtk3}, {"gtkmm", "4.10", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(atSpiToolkit(QString::fromLatin1(c.name), QString::fromLatin1(c.version)), c.toolkit)
            << c.name << " " << c.version;
    // Through XWayland, Qt is placed by its window, which the server knows; the others as anywhere.
    AtSpiToolkit qtOnXWayland = qt;
    qtOnXWayland.placedByServerWindow = true;
    EXPECT_EQ(atSpiToolkit(QStringLiteral("Qt"), QStringLiteral("6.4.2"), true), qtOnXWayland);
    EXPECT_EQ(atSpiToolkit(QStringLiteral("GTK"), QStringLiteral("3.24.38"), true), gtk3);
    EXPECT_EQ(atSpiToolkit(QStringLiteral("GTK"), QStringLiteral("4.8.3"), true), gtk4);
}

TEST(AtSpiModelToolkits, WindowCoordinatesMoveByTheXWindowAndItsDecorationMargins) {
    struct Case {
        const char *name;
        std::optional<std::vector<uint32_t>> frameExtents;
        std::optional<QRectF> toolkitWindow;  // in its own coordinates
        QRectF screen;
        bool known;  // margins worth keeping until the X window changes size
    };
    const QRectF inWindow(32, 40, 24, 16);
    const QPointF xWindow(320, 279);
    const QSizeF xSize(700, 520);
    const Case cases[] = {
        {"server-side decorations", std::nullopt, QRectF(0, 0, 700, 520), QRectF(352, 319, 24, 16), true},
        {"client-side, with shadows", std::vector<uint32_t>{26, 26, 23, 29}, QRectF(0, 0, 648, 468),
         QRectF(378, 342, 24, 16), true},
        {"client-side, no shadow", std::vector<uint32_t>{0, 0, 0, 0}, QRectF(0, 0, 700, 520), QRectF(352, 319, 24, 16),
         true},
        // GTK 4 under a window manager that takes no frame extents: a 5 px resize border.
        {"client-side, no property", std::nullopt, QRectF(0, 0, 690, 510), QRectF(357, 324, 24, 16), true},
        {"an odd difference", std::nullopt, QRectF(0, 0, 691, 511), QRectF(356.5, 323.5, 24, 16), true},
        // GTK 4.18 answers its whole X window, from minus its 5 px border, and its children
        // from 5 px further up and left than its frame.
        {"client-side, the whole window answered", std::nullopt, QRectF(-5, -5, 700, 520), QRectF(362, 329, 24, 16),
         true},
        {"a malformed property", std::vector<uint32_t>{26, 26, 23}, QRectF(0, 0, 690, 510), QRectF(357, 324, 24, 16),
         true},
        // Not laid out yet, or between two sizes: placed without margins for now, asked again later.
        {"the toolkit's size unknown", std::nullopt, std::nullopt, QRectF(352, 319, 24, 16), false},
        {"an empty toolkit window", std::nullopt, QRectF(0, 0, 0, 0), QRectF(352, 319, 24, 16), false},
        {"a toolkit window larger than its X window", std::nullopt, QRectF(0, 0, 720, 510), QRectF(352, 319, 24, 16),
         false},
    };
    for (const Case &c : cases) {
        const std::optional<QMarginsF> margins = frameMargins(c.frameExtents, xSize, c.toolkitWindow);
        EXPECT_EQ(margins.has_value(), c.known) << c.name;
        const QPointF origin =
            windowOrigin(x11ToplevelGeometry(QRectF(xWindow, xSize), margins.value_or(QMarginsF())),
                         {.toolkit = ToolkitFamily::gtk4,
                          .origin = c.toolkitWindow ? std::optional(c.toolkitWindow->topLeft()) : std::nullopt});
        EXPECT_EQ(inWindow.translated(origin), c.screen) << c.name;
    }
}

}  // namespace
