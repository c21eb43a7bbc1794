#include "../TextAccess/CorrectionTestDesktop.h"
#include "Orthova_for_Desktop/CheckerOutcomeSetup.h"

#include "Orthova_for_Desktop/AITools/CoreToolsController.h"

using namespace Platform;
using namespace Orthova;
using ContentParser::ParsedTree;
using ContentParser::TextPart;
using ContentParser::TextPartType;

namespace {

const QString selectionNotes = QStringLiteral("org.example.Notes");

// The field "One. Two three." parsed in two parts: element [0,5) → parsed [0,5), element
// [5,15) → parsed [7,17); the checker's sentences are parsed [0,4) and [7,17).
class CoreToolsSelection : public CorrectionTestDesktop {
protected:
    CoreToolsSelection()
        : window(launch(selectionNotes)),
          field(addText(window, QStringLiteral("AXTextArea"), QStringLiteral("One. Two three."))) {
        AppGroupDefaults::shared()->setEnabledApps(QStringList{selectionNotes});
        setParsedTree(
            *checker,
            ParsedTree({part(QStringLiteral("One. "), 0, 0), part(QStringLiteral("Two three."), 5, 7)}, {}, {}));
        checker->applyParse(checker->outcome().value().parsedTree, {std::make_shared<SentenceRange>(TextRange{0, 4}),
                                                                    std::make_shared<SentenceRange>(TextRange{7, 10})});
    }

    TextPart part(const QString &text, int64_t elementLocation, int64_t parsedLocation) const {
        return TextPart(field, text, std::nullopt, elementLocation, parsedLocation, QStringLiteral("AXTextArea"),
                        TextPartType::inline_, ContentParser::defaultTextPartSeparators());
    }

    const AXUIElement window;
    const AXUIElement field;
    CoreToolsController controller;
};

}  // namespace

TEST_F(CoreToolsSelection, TheCurrentSelectionHasSentencesOnlyInAnEnabledFocusedField) {
    const struct {
        const char *name;
        QString app;
        TextRange selection;
        bool expected;
    } cases[] = {
        {"inside the second sentence", selectionNotes, {9, 3}, true},
        {"a caret after the first sentence", selectionNotes, {4, 0}, true},
        {"nothing checked in another application", QStringLiteral("org.example.Other"), {9, 3}, false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        desktop->selectText(field, testCase.selection);
        focusOn(testCase.app, field);
        EXPECT_EQ(controller.selectionHasSentences(), testCase.expected);
    }
    focusOn(selectionNotes, std::nullopt);
    EXPECT_FALSE(controller.selectionHasSentences());

    // A selection more than the tolerance away from the only sentence.
    focusOn(selectionNotes, field);
    desktop->selectText(field, TextRange{0, 2});
    checker->applyParse(checker->outcome().value().parsedTree, {std::make_shared<SentenceRange>(TextRange{14, 3})});
    EXPECT_FALSE(controller.selectionHasSentences());
}

TEST_F(CoreToolsSelection, AnElementRangeIsMappedIntoTheParsedTextFirst) {
    focusOn(selectionNotes, field);
    const struct {
        const char *name;
        TextRange sentence;
        TextRange elementRange;
        bool expected;
    } cases[] = {
        // Element [8,9) is parsed [10,11): 3 units before the sentence (5 unmapped).
        {"mapped near", {14, 3}, {8, 1}, true},
        // Element [8,10) is parsed [10,12): 6 units after the sentence (4 unmapped).
        {"mapped far", {0, 4}, {8, 2}, false},
        {"beyond every part", {0, 40}, {30, 2}, false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        checker->applyParse(checker->outcome().value().parsedTree,
                            {std::make_shared<SentenceRange>(testCase.sentence)});
        EXPECT_EQ(controller.rangeHasSentences(testCase.elementRange, field), testCase.expected);
    }
}
