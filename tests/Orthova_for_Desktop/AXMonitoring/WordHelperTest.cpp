#include "ContentParser/ParserTestDesktop.h"
#include "Orthova_for_Desktop/AXMonitoring/WordHelper.h"
#include "Orthova_for_Desktop/Seams/CrashReporter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Platform;
using namespace ContentParser;
using namespace Orthova;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class WordHelperTest : public ParserTest {
protected:
    void SetUp() override { load(QStringLiteral("word-helper")); }

    TextPart part(const QString &name) const {
        const AXUIElement element = named(name);
        return TextPart(element, std::nullopt, std::nullopt, 0, 0, std::nullopt, TextPartType::block,
                        defaultTextPartSeparators());
    }
    QList<TextPart> parts(const QStringList &names) const {
        QList<TextPart> found;
        for (const QString &name : names)
            found.append(part(name));
        return found;
    }

    std::shared_ptr<InMemoryCrashReporter> reporter = std::make_shared<InMemoryCrashReporter>();
    ScopedService<CrashReporter> installReporter{CrashReporter::slot(), reporter};
};

TEST_F(WordHelperTest, VisibilityByOwnFrameOrPageGroup) {
    const QRectF screen(0, 0, 1000, 800);
    // body1: no frame, page 1 on screen; body2: 10 points high on screen, page 2 off screen;
    // tall2: 40 points high on screen; body3: page 3 only 8 points high; loose: no page group.
    const QList<TextPart> visible =
        WordHelper::visibleTextParts(parts({"tall2", "body1", "body2", "body3", "loose"}), screen);
    QStringList texts;
    for (const TextPart &found : visible)
        texts.append(found.elementText());
    EXPECT_EQ(texts, QStringList({"Box.", "First page."}));
    EXPECT_THAT(linesOf("WordHelper"),
                ElementsAre(QStringLiteral("visibleTextParts(_:in:) > no page group element found for ") +
                            part("loose").description()));
}

TEST_F(WordHelperTest, AddInSidebarFoundAtMostTwoLevelsBelowTheWindow) {
    EXPECT_TRUE(WordHelper::isAddInActive(named("body1")));
    EXPECT_THAT(linesOf("WordHelper"), ElementsAre("isAddInActive(focusElement:) > sidebar detected"));
    EXPECT_FALSE(WordHelper::isAddInActive(std::nullopt));

    struct Case {
        int levelsBelowWindow;
        bool found;
    };
    for (const Case &c : {Case{1, true}, Case{2, true}, Case{3, false}}) {
        const AXUIElement window = newWindow();
        AXUIElement holder = window;
        for (int level = 1; level < c.levelsBelowWindow; ++level)
            holder = add(holder, QStringLiteral("AXGroup"));
        desktop->setAttribute(add(holder, QStringLiteral("AXGroup")), QStringLiteral("AXTitle"), "Orthova");
        const AXUIElement field = add(window, QStringLiteral("AXTextArea"), QStringLiteral("text"));
        EXPECT_EQ(WordHelper::isAddInActive(field), c.found) << c.levelsBelowWindow;
    }
    // The window itself does not count; an element without a window finds nothing.
    const AXUIElement titled = newWindow();
    desktop->setAttribute(titled, QStringLiteral("AXTitle"), "Orthova");
    EXPECT_FALSE(WordHelper::isAddInActive(add(titled, QStringLiteral("AXTextArea"), QStringLiteral("x"))));
}

TEST_F(WordHelperTest, PageChangeReadsOnlyTheNeighbours) {
    const QList<TextPart> three = parts({"body1", "body2", "body3"});
    EXPECT_TRUE(WordHelper::checkForChangeInPages(-1, three));
    EXPECT_TRUE(WordHelper::checkForChangeInPages(3, three));
    EXPECT_THAT(linesOf("WordHelper"),
                ElementsAre("checkForChangeInPages(nextToIndex:in:) > page index does not exist -1 > true",
                            "checkForChangeInPages(nextToIndex:in:) > page index does not exist 3 > true"));
    EXPECT_FALSE(WordHelper::checkForChangeInPages(1, three));

    desktop->resetRequestCounts();
    EXPECT_FALSE(WordHelper::checkForChangeInPages(0, {three[0]}));
    EXPECT_EQ(desktop->requestCount(), 0);

    // Index 0 compares only the page after it.
    desktop->changeValue(named("body1"), QStringLiteral("Edited."));
    EXPECT_FALSE(WordHelper::checkForChangeInPages(0, three));
    EXPECT_TRUE(WordHelper::checkForChangeInPages(1, three));
    desktop->changeValue(named("body3"), QStringLiteral("Edited."));
    EXPECT_TRUE(WordHelper::checkForChangeInPages(1, three));
    EXPECT_THAT(linesOf("WordHelper"),
                testing::Contains("checkForChangeInPages(nextToIndex:in:) > page content before 1 changed > true"));
    EXPECT_EQ(linesOf("WordHelper").last(),
              QStringLiteral("checkForChangeInPages(nextToIndex:in:) > page content after 1 changed > true"));
}

TEST_F(WordHelperTest, ClosingThePopoverCancelsIt) {
    WordHelper::closeSpellcheckerPopup(named("body1"));
    EXPECT_EQ(desktop->requestCount(named("popover"), QStringLiteral("AXCancel")), 1);
    EXPECT_THAT(linesOf("WordHelper"), IsEmpty());
    EXPECT_THAT(linesOf("Tracker"), IsEmpty());
}

TEST_F(WordHelperTest, AFailedCancelIsReported) {
    desktop->setActions(named("popover"), {});
    WordHelper::closeSpellcheckerPopup(named("body2"));
    ASSERT_EQ(reporter->captures().size(), 1u);
    EXPECT_THAT(reporter->captures()[0].text.toStdString(), HasSubstr("ActionUnsupported"));
    const QStringList tracked = linesOf("Tracker");
    ASSERT_EQ(tracked.size(), 1);
    EXPECT_THAT(tracked[0].toStdString(), HasSubstr("Failed to perform AX action"));
    EXPECT_THAT(tracked[0].toStdString(), HasSubstr("AXMonitoring/WordHelper.cpp:"));
    EXPECT_THAT(tracked[0].toStdString(), HasSubstr(" closeSpellcheckerPopup(focusElement:)"));
}

TEST_F(WordHelperTest, SplitGroupWalk) {
    const QString notFound = QStringLiteral("closeSpellcheckerPopup(focusElement:) > SplitGroup not found");
    struct Case {
        const char *name;
        QString splitGroupIdentifier;
        bool roleless;  // an element without a role between the field and the split group
        bool popover;
        bool found;
    };
    const Case cases[] = {
        {"document, no popover", "Document 1", false, false, true},
        {"other split group", "Sidebar Document", false, true, false},
        {"roleless element on the way", "Document", true, true, false},
    };
    for (const Case &c : cases) {
        log.clear();
        const AXUIElement split = add(newWindow(), QStringLiteral("AXSplitGroup"));
        desktop->setAttribute(split, QStringLiteral("AXIdentifier"), c.splitGroupIdentifier);
        if (c.popover) {
            const AXUIElement popover = add(split, QStringLiteral("AXPopover"));
            desktop->setActions(popover, {QStringLiteral("AXCancel")});
        }
        const AXUIElement between = add(split, c.roleless ? QString() : QStringLiteral("AXGroup"));
        desktop->resetRequestCounts();
        WordHelper::closeSpellcheckerPopup(add(between, QStringLiteral("AXTextArea"), QStringLiteral("x")));
        EXPECT_EQ(linesOf("WordHelper"), c.found ? QStringList() : QStringList{notFound}) << c.name;
        EXPECT_THAT(linesOf("Tracker"), IsEmpty()) << c.name;
    }
    log.clear();
    WordHelper::closeSpellcheckerPopup(named("loose"));
    EXPECT_EQ(linesOf("WordHelper"), QStringList{notFound});
}

}  // namespace
