#include "Orthova_for_Desktop/UIKit/StaticTextView.h"
#include "Orthova_for_Desktop/UIKit/StyledText.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

TEST(StaticTextView, ClicksReachTheWidgetBeneath) {
    QWidget window;
    window.resize(200, 100);
    auto *beneath = new QPushButton(QStringLiteral("Beneath"), &window);
    beneath->setGeometry(0, 0, 200, 100);
    auto *text = new StaticTextView(&window);
    text->setPlainText(QStringLiteral("Shown over the button"));
    text->setGeometry(0, 0, 200, 100);
    window.show();
    QApplication::processEvents();

    EXPECT_EQ(window.childAt(50, 50), beneath);
    const QSignalSpy clicks(beneath, &QPushButton::clicked);
    // Through the window, which routes the click to the widget under the pointer.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(text->viewport()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// The runs' characters with the weight of each, as the document holds them.
QList<std::pair<QString, int>> styledRuns(const QTextDocument &document) {
    QList<std::pair<QString, int>> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            runs.append({fragment.fragment().text(), fragment.fragment().charFormat().fontWeight()});
    return runs;
}

const TextStyle boldStyle{"bold", [](const QString &text, QTextCharFormat format) {
                              format.setFontWeight(QFont::Bold);
                              return TextStyle::Styled{text, format};
                          }};
const TextStyle shoutStyle{"shout", [](const QString &text, const QTextCharFormat &format) {
                               return TextStyle::Styled{text.toUpper() + "!", format};
                           }};

TEST(StyledText, AStyleChangesOnlyItsOwnRun) {
    const StyledText text({{"plain ", {}},
                           {"strong", {{"bold", boldStyle}, {"font", QVariant(QStringLiteral("Serif"))}}},
                           {" tail", {{"link", QVariant(QStringLiteral("https://example.org"))}}}});
    const QList<std::pair<QString, int>> expected{
        {"plain ", QFont::Normal}, {"strong", QFont::Bold}, {" tail", QFont::Normal}};
    EXPECT_EQ(styledRuns(*text.document()), expected);
    EXPECT_EQ(text.document()->toPlainText(), "plain strong tail");
}

TEST(StyledText, StylesApplyInInsertionOrder) {
    const TextStyle wrap{"wrap", [](const QString &text, const QTextCharFormat &format) {
                             return TextStyle::Styled{"(" + text + ")", format};
                         }};
    EXPECT_EQ(StyledText({{"hi", {{"shout", shoutStyle}, {"wrap", wrap}}}}).document()->toPlainText(), "(HI!)");
    EXPECT_EQ(StyledText({{"hi", {{"wrap", wrap}, {"shout", shoutStyle}}}}).document()->toPlainText(), "(HI)!");
}

TEST(StyledText, EmptyStringShowsNothing) {
    EXPECT_TRUE(StyledText({}).document()->isEmpty());
    EXPECT_TRUE(StyledText({{"", {{"bold", boldStyle}}}}).document()->isEmpty());
}

}  // namespace
