#include "ContentParser/TextPartType.h"

namespace ContentParser {

QStringView TextPartType::rawValueOf(Case type) {
    switch (type) {
    case TextPartType::inline_:
        return u"inline";
    case TextPartType::inlineBlock:
        return u"inlineBlock";
    case TextPartType::placeholder:
        return u"placeholder";
    case TextPartType::block:
        return u"block";
    }
    return {};
}

const QString &TextPartSeparators::separator(TextPartType type) const {
    switch (type.value()) {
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
