#include "ContentParser/TextPartType.h"

namespace ContentParser {

QString rawValue(TextPartType type) {
    switch (type) {
    case TextPartType::inline_:
        return QStringLiteral("inline");
    case TextPartType::inlineBlock:
        return QStringLiteral("inlineBlock");
    case TextPartType::placeholder:
        return QStringLiteral("placeholder");
    case TextPartType::block:
        return QStringLiteral("block");
    }
    return {};
}

std::optional<TextPartType> textPartType(QStringView rawValue) {
    for (const TextPartType type :
         {TextPartType::inline_, TextPartType::inlineBlock, TextPartType::placeholder, TextPartType::block})
        if (rawValue == ContentParser::rawValue(type))
            return type;
    return std::nullopt;
}

const QString &TextPartSeparators::separator(TextPartType type) const {
    switch (type) {
    case TextPartType::inline_:
        return inline_;
    case TextPartType::inlineBlock:
        return inlineBlock;
    case TextPartType::placeholder:
        return placeholder;
    case TextPartType::block:
        break;
    }
    return block;
}

TextPartSeparators defaultTextPartSeparators() {
    return {.inline_ = QString(),
            .block = QStringLiteral("\n\n"),
            .inlineBlock = QString(invisibleSeparator),
            .placeholder = QString(invisibleSeparator)};
}

}  // namespace ContentParser
