// Walking element trees: up, down, across, from the system-wide element, and the identity texts.
#include "AccessibilityExtensions/AXTreeWalkGuard.h"
#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "AccessibilityExtensions/impl/DecimalMagnitude.h"
#include "support/AccessibilityTestDesktop.h"
#include "support/ChildProcess.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace AccessibilityExtensions;
using namespace Platform;

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Tree : public AccessibilityTest {
protected:
    // A chain of `levels` groups below `top`, the last one with `role`; gives the last.
    AXUIElement chain(const AXUIElement &top, int levels, const QString &role = QStringLiteral("AXGroup")) {
        AXUIElement current = top;
        for (int level = 1; level <= levels; ++level)
            current = add(current, level == levels ? role : QStringLiteral("AXGroup"));
        return current;
    }
};

TEST_F(Tree, ClosestAncestorExaminesAsManyAncestorsAsTheLimitSays) {
    // window > scroll > group > group > area
    const AXUIElement scroll = add(*window, QStringLiteral("AXScrollArea"));
    const AXUIElement area = chain(scroll, 3, QStringLiteral("AXTextArea"));
    struct Case {
        std::optional<int> limit;
        QString role;
        std::optional<AXUIElement> expected;
    };
    const std::vector<Case> cases = {
        {std::nullopt, "AXTextArea", area}, {1, "AXTextArea", area},  // the element itself, whatever the limit
        {1, "AXScrollArea", std::nullopt},  {2, "AXScrollArea", std::nullopt}, {3, "AXScrollArea", scroll},
        {0, "AXScrollArea", scroll},        {-1, "AXWindow", *window},         {std::nullopt, "AXSheet", std::nullopt},
    };
    for (const Case &each : cases)
        EXPECT_EQ(closestAncestor(area, each.role, each.limit), each.expected)
            << each.role.toStdString() << " " << each.limit.value_or(99);

    // An ancestor without a role is passed over.
    const AXUIElement roleless = add(*window, QString());
    const AXUIElement inside = add(roleless, QStringLiteral("AXButton"));
    EXPECT_EQ(closestAncestor(inside, QStringLiteral("AXWindow")), *window);
    EXPECT_EQ(closestAncestor(inside, std::nullopt, [&](const AXUIElement &e) { return e == *window; }), *window);
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(Tree, FirstDescendantSearchesTenLevelsDown) {
    const AXUIElement tenth = chain(*window, 10, QStringLiteral("AXTextArea"));
    EXPECT_EQ(firstDescendant(*window, QStringLiteral("AXTextArea")), tenth);

    const AXUIElement other = add(*application, QStringLiteral("AXWindow"));
    chain(other, 11, QStringLiteral("AXTextArea"));
    EXPECT_EQ(firstDescendant(other, QStringLiteral("AXTextArea")), std::nullopt);
}

TEST_F(Tree, FirstDescendantPrefersTheShallowestMatchThenTheEarliestChild) {
    const auto isMatch = [](const AXUIElement &e) { return title(e) == QStringLiteral("match"); };
    const AXUIElement first = add(*window, QStringLiteral("AXGroup"));
    const AXUIElement second = add(*window, QStringLiteral("AXGroup"));
    const AXUIElement deep = chain(first, 2);      // depth 3 below the window
    const AXUIElement shallow = chain(second, 1);  // depth 2
    desktop->setAttribute(deep, "AXTitle", QStringLiteral("match"));
    desktop->setAttribute(shallow, "AXTitle", QStringLiteral("match"));
    auto found = firstDescendant(*window, isMatch, 0, 10);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->element, shallow);
    EXPECT_EQ(found->depth, 2);

    const AXUIElement alsoShallow = chain(first, 1);
    desktop->setAttribute(alsoShallow, "AXTitle", QStringLiteral("match"));
    found = firstDescendant(*window, isMatch, 0, 10);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->element, alsoShallow);
}

TEST_F(Tree, SkipSelfLeavesOutOnlyTheStart) {
    const AXUIElement group = add(*window, QStringLiteral("AXGroup"));
    const AXUIElement child = add(group, QStringLiteral("AXGroup"));
    EXPECT_EQ(firstDescendant(group, QStringLiteral("AXGroup"), 0, 3)->element, group);
    const auto skipped = firstDescendant(group, QStringLiteral("AXGroup"), 0, 3, true);
    ASSERT_TRUE(skipped);
    EXPECT_EQ(skipped->element, child);
    EXPECT_EQ(skipped->depth, 1);
}

TEST_F(Tree, ElementsAndDescendantsInPreOrder) {
    // window > a(text) > b(text); window > c(text)
    const AXUIElement a = add(*window, QStringLiteral("AXStaticText"));
    const AXUIElement b = add(a, QStringLiteral("AXStaticText"));
    const AXUIElement c = add(*window, QStringLiteral("AXStaticText"));
    EXPECT_THAT(elements(*window, QStringLiteral("AXStaticText"), 0, 5), ElementsAre(a, b, c));
    EXPECT_THAT(elements(*window, QStringLiteral("AXStaticText"), 0, 1), ElementsAre(a, c));
    EXPECT_THAT(elements(a, QStringLiteral("AXStaticText"), 0, 1), ElementsAre(a, b));
    EXPECT_THAT(descendants(*window, 0, std::nullopt), ElementsAre(a, c, b));
    EXPECT_THAT(descendants(*window, 0, 0), ElementsAre(a, c));
    EXPECT_EQ(childContainingDescendant(*window, [&](const AXUIElement &e) { return e == b; }), a);
    EXPECT_EQ(childContainingDescendant(b, [&](const AXUIElement &e) { return e == b; }), b);
}

TEST_F(Tree, TheFocusedElementComesThroughTheFocusedApplication) {
    EXPECT_EQ(focusedElement(), std::nullopt);
    const AXUIElement area = add(*window, QStringLiteral("AXTextArea"));
    desktop->focusElement(area);
    desktop->activate(hostPid);
    EXPECT_EQ(focusedElement(), area);
    EXPECT_EQ(systemFocusedWindow(), *window);
    EXPECT_EQ(systemFocusedWindowID(), windowNumber);
}

TEST_F(Tree, AncestorHashIdentifiersFollowTheChainOfAncestors) {
    const AXUIElement group = add(*window, QStringLiteral("AXGroup"));
    const AXUIElement first = add(group, QStringLiteral("AXTextArea"));
    const AXUIElement second = add(group, QStringLiteral("AXButton"));
    const AXUIElement elsewhere = add(*window, QStringLiteral("AXTextArea"));
    EXPECT_EQ(ancestorHashIdentifier(first), ancestorHashIdentifier(second));
    EXPECT_NE(ancestorHashIdentifier(first), ancestorHashIdentifier(elsewhere));
    EXPECT_EQ(ancestorHashIdentifier(*application), ancestorHashIdentifier(desktop->createSystemWide()));
    bool digitsOnly = false;
    ancestorHashIdentifier(first).toULongLong(&digitsOnly);
    EXPECT_TRUE(digitsOnly);
}

// Writes the identifier of an element three levels down a fresh desktop to the file given.
const bool ancestorHashMode = TestSupport::registerChildMode("ancestor-hash", [](const QStringList &arguments) {
    const auto desktop = SimulatedDesktop::create();
    SimulatedDesktop::ApplicationFacts facts;
    facts.pid = 1;
    const AXUIElement window = desktop->addWindow(desktop->launchApplication(facts), 1, QRectF());
    const AXUIElement area = desktop->addElement(desktop->addElement(window, "AXGroup"), "AXTextArea");
    const ScopedService<AXBackend> installed(AXBackend::slot(), desktop);
    QFile out(arguments.value(0));
    return out.open(QIODevice::WriteOnly) && out.write(ancestorHashIdentifier(area).toUtf8()) > 0 ? 0 : 1;
});

TEST(AncestorHashIdentifier, DiffersFromRunToRun) {
    QTemporaryDir folder;
    QStringList identifiers;
    for (const QString name : {"first", "second"}) {
        const QString path = folder.filePath(name);
        ASSERT_EQ(TestSupport::runChild("ancestor-hash", {path}), 0);
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        identifiers.append(QString::fromUtf8(written.readAll()));
    }
    EXPECT_NE(identifiers[0], identifiers[1]);
}

TEST(DecimalMagnitude, HoldsTheLowestInteger) {
    EXPECT_EQ(decimalMagnitude(INT64_MIN), QStringLiteral("9223372036854775808"));
    EXPECT_EQ(decimalMagnitude(-42), QStringLiteral("42"));
    EXPECT_EQ(decimalMagnitude(INT64_MAX), QStringLiteral("9223372036854775807"));
}

TEST_F(Tree, RolePathAndTreeDescriptions) {
    const AXUIElement roleless = add(*window, QString());
    const AXUIElement area = add(roleless, QStringLiteral("AXTextArea"));
    const AXUIElement unnamed = add(area, QString());
    EXPECT_EQ(rolePathDescription(*application), application->description() + " role:AXApplication");
    EXPECT_EQ(rolePathDescription(area).toStdString(),
              (area.description() + "\nrole:AXTextArea\nat: AXApplication/AXWindow/nil\ntext:<private>").toStdString());
    EXPECT_EQ(rolePathDescription(unnamed).toStdString(),
              (unnamed.description() + "\nrole:<nil>\nat: AXApplication/AXWindow/nil/AXTextArea\ntext:<private>")
                  .toStdString());
    EXPECT_EQ(treeDescription(*application).toStdString(),
              " AXApplication\n   AXWindow\n     No role\n       AXTextArea\n         No role\n");
    EXPECT_THAT(lines(), IsEmpty());
}

// --- Trees that never end ------------------------------------------------------------------

TEST_F(Tree, ALoopingParentChainStopsWithOneLine) {
    const AXUIElement a = add(*window, QStringLiteral("AXGroup"));
    const AXUIElement b = add(a, QStringLiteral("AXGroup"));
    desktop->setParent(a, b);  // a -> b -> a -> ...
    const std::string loop = "walk stopped at an element seen before: ";
    const std::vector<std::pair<std::string, std::function<void()>>> walks = {
        {"ancestors", [&] { EXPECT_THAT(ancestors(b), ElementsAre(a)); }},
        {"ancestorHashIdentifier", [&] { ancestorHashIdentifier(b); }},
        {"rolePathDescription", [&] { rolePathDescription(b); }},
        {"closestAncestor(withRole:maxDepth:)", [&] { EXPECT_FALSE(closestAncestor(b, QStringLiteral("AXSheet"))); }},
        {"closestAncestor(maxDepth:where:)",
         [&] { EXPECT_FALSE(closestAncestor(b, 0, [](const AXUIElement &) { return false; })); }},
    };
    for (const auto &[name, walk] : walks) {
        log.clear();
        walk();
        EXPECT_THAT(lines(), ElementsAre("❌ " + name + " > " + loop + b.description().toStdString())) << name;
    }
    log.clear();
    EXPECT_EQ(closestAncestor(b, QStringLiteral("AXSheet"), 6), std::nullopt);  // a limit bounds it
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(Tree, ALoopingChildListStopsWithOneLine) {
    const AXUIElement a = add(*window, QStringLiteral("AXGroup"));
    const AXUIElement b = add(a, QStringLiteral("AXGroup"));
    desktop->appendChild(b, a);  // a's subtree holds a again
    const auto never = [](const AXUIElement &) { return false; };
    const std::vector<std::pair<std::string, std::function<void()>>> walks = {
        {"descendants(depth:maxDepth:)", [&] { EXPECT_THAT(descendants(a, 0, std::nullopt), ElementsAre(b, a)); }},
        {"treeDescription", [&] { EXPECT_EQ(treeDescription(a).toStdString(), " AXGroup\n   AXGroup\n"); }},
        {"childContainingDescendant(where:)", [&] { EXPECT_FALSE(childContainingDescendant(a, never)); }},
        {"elements(withRole:depth:maxDepth:)", [&] { elements(a, QStringLiteral("AXGroup"), 0, std::nullopt); }},
        {"firstDescendant(where:depth:maxDepth:)", [&] { EXPECT_FALSE(firstDescendant(a, never, 0, std::nullopt)); }},
    };
    for (const auto &[name, walk] : walks) {
        log.clear();
        walk();
        EXPECT_THAT(lines(), ElementsAre("❌ " + name +
                                         " > walk stopped at an element seen before: " + a.description().toStdString()))
            << name;
    }
}

TEST_F(Tree, ATenThousandLevelChainStopsAtTheDepthCap) {
    const AXUIElement top = add(*window, QStringLiteral("AXGroup"));
    const AXUIElement bottom = chain(top, 10000);
    const std::string cap = "walk stopped at depth cap " + std::to_string(AXTreeWalkGuard::depthCap);

    EXPECT_THAT(ancestors(bottom), SizeIs(AXTreeWalkGuard::depthCap));
    EXPECT_THAT(lines(), ElementsAre("❌ ancestors > " + cap));

    log.clear();
    EXPECT_EQ(treeDescription(top).count(QLatin1Char('\n')), AXTreeWalkGuard::depthCap + 1);
    EXPECT_THAT(lines(), ElementsAre("❌ treeDescription > " + cap));

    log.clear();
    EXPECT_EQ(closestAncestor(bottom, QStringLiteral("AXWindow")), std::nullopt);
    EXPECT_THAT(lines(), ElementsAre("❌ closestAncestor(withRole:maxDepth:) > " + cap));
}

}  // namespace
