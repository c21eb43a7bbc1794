#include "Orthova_for_Desktop/AITools/HorizontalSelectorMenu.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "support/QStringPrinting.h"
#include "support/ViewRender.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QLayout>
#include <QMenu>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

// An element whose id and identity key may differ, as the caller's item identity allows.
struct SelectorItem {
    QString id;
    QString key;
    QString title;
    bool operator==(const SelectorItem &) const = default;
};

}  // namespace

template <>
struct Orthova::HorizontalSelectorMenuItem<SelectorItem> {
    static QString id(const SelectorItem &item) { return item.id; }
    static QString title(const SelectorItem &item) { return item.title; }
};

namespace {

QList<HorizontalSelectorEntry> selectorEntries(const QStringList &titles) {
    QList<HorizontalSelectorEntry> entries;
    for (qsizetype index = 0; index < titles.size(); ++index)
        entries.append({index, titles.at(index), titles.at(index), titles.at(index)});
    return entries;
}

QStringList selectorTitles(const QList<HorizontalSelectorEntry> &entries) {
    QStringList titles;
    for (const HorizontalSelectorEntry &entry : entries)
        titles.append(entry.title);
    return titles;
}

QList<SelectorItem> selectorItems(const QStringList &titles) {
    QList<SelectorItem> items;
    for (const QString &title : titles)
        items.append({title, title, title});
    return items;
}

class SelectorMenu : public testing::Test {
protected:
    using Menu = HorizontalSelectorMenu<SelectorItem>;

    std::unique_ptr<Menu> makeMenu(QList<SelectorItem> items, std::optional<ImageResource> icon = std::nullopt,
                                   std::optional<QString> emptyTitle = std::nullopt) {
        auto menu = std::make_unique<Menu>(
            HorizontalSelectorBar::Configuration{
                .mainItemsCount = 3, .menuHeight = 32, .icon = std::move(icon), .emptyTitle = std::move(emptyTitle)},
            Binding<SelectorItem>::to(selected), std::move(items), [](const SelectorItem &item) { return item.key; });
        menu->resize(440, 32);
        return menu;
    }

    Platform::Published<SelectorItem> selected{SelectorItem{"b", "b", "b"}};
};

TEST(HorizontalSelectorSplit, TheOverflowRuleAndTheDropdownOrder) {
    const struct {
        const char *name;
        QStringList titles;
        int mainItemsCount;
        QStringList main;
        std::optional<QString> overflowInline;
        QStringList dropdown;
    } cases[] = {
        {"three, all inline", {"a", "b", "c"}, 3, {"a", "b", "c"}, std::nullopt, {}},
        {"four, the fourth inline", {"a", "b", "c", "d"}, 3, {"a", "b", "c"}, QStringLiteral("d"), {}},
        {"five, a sorted dropdown", {"a", "b", "c", "y", "x"}, 3, {"a", "b", "c"}, std::nullopt, {"x", "y"}},
        {"more inline than elements", {"a", "b"}, 5, {"a", "b"}, std::nullopt, {}},
        // Code points, not a collation: Z < a < Ä, and U+FF21 before a character beyond U+FFFF.
        {"code-point order",
         {"a", "b", "c", "Ä", "apple", "Zulu", QString::fromUcs4(U"\U0001D400"), QStringLiteral(u"\uFF21")},
         3,
         {"a", "b", "c"},
         std::nullopt,
         {"Zulu", "apple", "Ä", QStringLiteral(u"\uFF21"), QString::fromUcs4(U"\U0001D400")}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const HorizontalSelectorSplit split =
            splitSelectorEntries(selectorEntries(testCase.titles), testCase.mainItemsCount);
        EXPECT_EQ(selectorTitles(split.main), testCase.main);
        EXPECT_EQ(split.overflowInline ? std::optional(split.overflowInline->title) : std::nullopt,
                  testCase.overflowInline);
        EXPECT_EQ(selectorTitles(split.dropdown), testCase.dropdown);
    }
}

TEST(HorizontalSelectorSplit, FiftyLanguagesLeaveFortySevenSortedInTheDropdown) {
    QStringList titles;
    for (int number = 50; number > 0; --number)
        titles.append(QStringLiteral("Language %1").arg(number, 2, 10, QLatin1Char('0')));
    const HorizontalSelectorSplit split = splitSelectorEntries(selectorEntries(titles), 3);
    ASSERT_EQ(split.dropdown.size(), 47);
    QStringList sorted = titles.mid(3);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(selectorTitles(split.dropdown), sorted);
    // Each entry keeps its position in the caller's list.
    EXPECT_EQ(split.dropdown.first().index, 49);
}

TEST_F(SelectorMenu, TheBarFollowsTheItemIdentityAndTheTextColourTheFirstEqualID) {
    // Two elements share an id; only the second has the selected key.
    const QList<SelectorItem> items{{"x", "first", "First"}, {"x", "second", "Second"}, {"y", "third", "Third"}};
    selected.set(items[1]);
    const auto menu = makeMenu(items);
    ASSERT_EQ(menu->inlineButtons().size(), 3);
    EXPECT_FALSE(menu->inlineButtonShowsBar(0));
    EXPECT_TRUE(menu->inlineButtonShowsBar(1));
    EXPECT_TRUE(menu->inlineButtonShowsSelectedText(0));
    EXPECT_FALSE(menu->inlineButtonShowsSelectedText(1));
    EXPECT_FALSE(menu->inlineButtonShowsBar(2) || menu->inlineButtonShowsSelectedText(2));
}

TEST_F(SelectorMenu, ASelectionInTheDropdownMarksNoInlineButton) {
    const QList<SelectorItem> items = selectorItems({"a", "b", "c", "e", "d"});
    selected.set(items[3]);
    const auto menu = makeMenu(items);
    ASSERT_EQ(menu->inlineButtons().size(), 3);
    for (int position = 0; position < 3; ++position) {
        EXPECT_FALSE(menu->inlineButtonShowsBar(position));
        EXPECT_FALSE(menu->inlineButtonShowsSelectedText(position));
    }
    ASSERT_NE(menu->dropdownButton(), nullptr);
    EXPECT_EQ(menu->dropdownButton()->text(), LocalizedText::CoreToolsHeaderLabelMore());
    const QList<QAction *> entries = menu->dropdownMenu()->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), "d");
    EXPECT_FALSE(entries[0]->isChecked());
    EXPECT_TRUE(entries[1]->isChecked());

    // Picking writes the element into the binding, from either place.
    entries[0]->trigger();
    EXPECT_EQ(selected.value(), items[4]);
    menu->inlineButtons().at(0)->click();
    EXPECT_EQ(selected.value(), items[0]);
    EXPECT_TRUE(menu->inlineButtonShowsBar(0));
}

TEST_F(SelectorMenu, HoverIsTheButtonsIndexMinusOneOnTheDropdownAndNothingOutside) {
    const auto menu = makeMenu(selectorItems({"a", "b", "c", "d", "e"}));
    EXPECT_EQ(menu->hoveredIndex(), std::nullopt);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(menu->inlineButtons().at(1), &enter);
    EXPECT_EQ(menu->hoveredIndex(), 1);
    QCoreApplication::sendEvent(menu->dropdownButton(), &enter);
    EXPECT_EQ(menu->hoveredIndex(), HorizontalSelectorBar::dropdownHoverIndex);
    QCoreApplication::sendEvent(menu->dropdownButton(), &leave);
    EXPECT_EQ(menu->hoveredIndex(), std::nullopt);
}

TEST_F(SelectorMenu, WithoutElementsTheIconAndTheEmptyTitleInBold) {
    for (const bool withIcon : {false, true}) {
        SCOPED_TRACE(withIcon ? "with icon" : "without icon");
        const auto menu = makeMenu({}, withIcon ? std::optional(Images::iconParaphrase()) : std::nullopt,
                                   QStringLiteral("**Paraphrase**"));
        EXPECT_TRUE(menu->inlineButtons().isEmpty());
        const QTextDocument *shown = menu->emptyTitle();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->toPlainText(), "Paraphrase");
        const QTextFragment fragment = shown->begin().begin().fragment();
        EXPECT_GE(fragment.charFormat().fontWeight(), QFont::Bold);
        // The icon, the title and the closing stretch.
        EXPECT_EQ(menu->layout()->count(), withIcon ? 3 : 2);
    }
    const auto iconOnly = makeMenu({}, Images::iconParaphrase());
    EXPECT_EQ(iconOnly->emptyTitle(), nullptr);
    EXPECT_EQ(iconOnly->layout()->count(), 2);
}

TEST_F(SelectorMenu, Renders) {
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance scoped(appearance);
        const QString suffix = appearance == Appearance::dark ? "dark" : "light";
        const QList<SelectorItem> items = selectorItems({"German", "English", "French", "Spanish", "Dutch"});
        selected.set(items[1]);
        const auto dropdown = makeMenu(items, Images::iconParaphrase());
        TestSupport::saveRender(*dropdown, QStringLiteral("ai-tools/selector-dropdown-%1.png").arg(suffix));
        const auto empty = makeMenu({}, Images::iconParaphrase(), QStringLiteral("**Paraphrase**"));
        TestSupport::saveRender(*empty, QStringLiteral("ai-tools/selector-empty-title-%1.png").arg(suffix));
    }
}

}  // namespace
