#include "ContentParser/AXContentParserMSWord/AXContentParserMSWord.h"
#include "Orthova_for_Desktop/Texts/StringTable.h"

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

const QString parsingTables = QStringLiteral(":/texts/Parsing");

// The word processor's parser is built with the "Parsing" table's field name.
TEST(ParsingTable, WordPageField) {
    const StringTable english = StringTable::forLanguages({QStringLiteral("en-GB")}, parsingTables);
    EXPECT_EQ(english.localizedString(QStringLiteral("wordPageField")), QStringLiteral("Field"));
    EXPECT_EQ(english.localizedString(QStringLiteral("noSuchKey")), QStringLiteral("noSuchKey"));
    const ContentParser::AXContentParserMSWord parser(ContentParser::defaultTextPartSeparators(),
                                                      english.localizedString(QStringLiteral("wordPageField")));
    EXPECT_EQ(parser.localizedDynamicFieldName(), QStringLiteral("Field"));
}

}  // namespace
