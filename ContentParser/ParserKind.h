#pragma once

#include "ContentParser/TextPartType.h"

#include <QString>

#include <memory>

namespace ContentParser {

class AXContentParser;

// Which parser reads an application's focused element.
enum class ParserKind {
    general,
    mail,
    outlook,
    notion,
    obsidian,
    slack,
    msWord,
    pages
};

// The parser for a bundle identifier; general for every application without one of its own.
ParserKind parserKind(const QString &bundleIdentifier);

// A new parser of that kind. `wordPageFieldName` is
// the word processor's name for a dynamic field in the user's language: the application's
// "Parsing" table's "wordPageField", the key itself when the table has none.
std::unique_ptr<AXContentParser> makeParser(ParserKind kind, const TextPartSeparators &separators,
                                            const QString &wordPageFieldName = QStringLiteral("wordPageField"));

}  // namespace ContentParser
