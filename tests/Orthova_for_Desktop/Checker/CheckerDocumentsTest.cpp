#include "CheckRoadFixture.h"

using namespace Orthova;
using ContentParser::ParsedTree;
using Platform::AXUIElement;

namespace {

const QString word = QStringLiteral("com.microsoft.Word");
const QString pages = QStringLiteral("com.apple.iWork.Pages");

// A paged document in a window titled "Report": a layout area whose pages the processor
// parses. Checks here parse only; nothing goes to an engine.
class CheckerDocumentsTest : public CheckRoadFixture {
protected:
    void SetUp() override {
        AppGroupDefaults::shared()->setEnabledApps(QStringList{word, pages});
        desktop->setAttribute(*window, QStringLiteral("AXTitle"), QStringLiteral("Report"));
        layout = desktop->addElement(*window, QStringLiteral("AXLayoutArea"));
        useTasks(QUrl());
    }
    // One page group per text, each text area described "Page <n>".
    void addWordPages(const QStringList &texts) {
        for (const QString &text : texts) {
            const AXUIElement pageGroup = desktop->addElement(*layout, QStringLiteral("AXGroup"));
            const AXUIElement mainGroup = desktop->addElement(pageGroup, QStringLiteral("AXGroup"));
            const AXUIElement area = desktop->addElement(mainGroup, QStringLiteral("AXTextArea"));
            desktop->setText(area, text);
            desktop->setAttribute(area, QStringLiteral("AXDescription"),
                                  QStringLiteral("Page %1").arg(pageAreas.size() + 1));
            pageAreas.push_back(area);
        }
    }
    void focusOn(const QString &bundleID, const AXUIElement &element) {
        AXMonitor::Focus focus = fieldFocus(QStringLiteral("Report"));
        focus.app.appInfo = AppInfo{bundleID};
        focus.element = element;
        focus.documentTitle = QStringLiteral("Report");
        focus.documentElement = layout;
        monitor->focus.set(focus);
    }
    // Parses the focused document as a check does and gives the tree it stored.
    ParsedTree parse(const QString &bundleID) {
        bool done = false;
        TestSupport::runToCompletion(CheckerTasks::shared()->checkText(bundleID, false, [&] { done = true; }));
        EXPECT_TRUE(TestSupport::waitUntil([&] { return done; }));
        return checker->outcome().value().parsedTree;
    }
    static QList<QUuid> pageIDs(const ParsedTree &tree) {
        QList<QUuid> ids;
        for (const ParsedTree::Page &page : tree.pages())
            ids << page.id;
        return ids;
    }

    std::optional<AXUIElement> layout;
    std::vector<AXUIElement> pageAreas;
};

TEST_F(CheckerDocumentsTest, AnEditedWordPageIsParsedAloneAndLaterPagesMove) {
    addWordPages({QStringLiteral("First page."), QStringLiteral("Second page."), QStringLiteral("Third page.")});
    focusOn(word, pageAreas[1]);
    const ParsedTree before = parse(word);
    ASSERT_EQ(before.pages().size(), 3);

    desktop->changeValue(pageAreas[1], QStringLiteral("Second page, longer."));
    const ParsedTree after = parse(word);
    ASSERT_EQ(after.pages().size(), 3);
    EXPECT_EQ(after.pages()[0].id, before.pages()[0].id);
    EXPECT_NE(after.pages()[1].id, before.pages()[1].id);
    EXPECT_EQ(after.pages()[2].id, before.pages()[2].id);
    EXPECT_TRUE(after.text().contains(QStringLiteral("Second page, longer.")));
    const auto &moved = after.pages()[2].main.front();
    const auto &was = before.pages()[2].main.front();
    EXPECT_EQ(moved.parsedRange().location, was.parsedRange().location + 8);
    EXPECT_EQ(moved.elementRange().location, was.elementRange().location + 8);
    // The parts still line up with the joined text.
    EXPECT_EQ(after.text().mid(moved.parsedRange().location, moved.parsedRange().length), moved.parsedText());
}

TEST_F(CheckerDocumentsTest, AChangedNeighbourOrAnotherDocumentParsesTheWholeDocument) {
    addWordPages({QStringLiteral("First page."), QStringLiteral("Second page."), QStringLiteral("Third page.")});
    focusOn(word, pageAreas[1]);
    const ParsedTree before = parse(word);

    desktop->changeValue(pageAreas[1], QStringLiteral("Second page!"));
    desktop->changeValue(pageAreas[2], QStringLiteral("Third page, changed."));
    const ParsedTree whole = parse(word);
    ASSERT_EQ(whole.pages().size(), 3);
    for (qsizetype index = 0; index < 3; ++index)
        EXPECT_NE(whole.pages()[index].id, before.pages()[index].id) << index;
    EXPECT_TRUE(whole.text().contains(QStringLiteral("Third page, changed.")));

    // Another text field of the processor starts from the whole document again.
    AXMonitor::Focus other = monitor->focus.value().value();
    other.textFieldIdentifier = QStringLiteral("Other");
    monitor->focus.set(other);
    const ParsedTree again = parse(word);
    EXPECT_NE(pageIDs(again).front(), pageIDs(whole).front());
}

TEST_F(CheckerDocumentsTest, PagesIsAlwaysParsedWhole) {
    const AXUIElement page = desktop->addElement(*layout, QStringLiteral("AXPage"));
    const AXUIElement area = desktop->addElement(page, QStringLiteral("AXTextArea"));
    desktop->setText(area, QStringLiteral("One page of text."));
    focusOn(pages, area);
    const ParsedTree first = parse(pages);
    ASSERT_FALSE(first.isEmpty());
    const ParsedTree second = parse(pages);
    EXPECT_EQ(second.text(), first.text());
    EXPECT_NE(pageIDs(second), pageIDs(first));
}

}  // namespace
