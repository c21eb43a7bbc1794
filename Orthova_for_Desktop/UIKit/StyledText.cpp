#include "Orthova_for_Desktop/UIKit/StyledText.h"

#include <QTextCursor>
#include <QTextDocument>

namespace Orthova {

std::unique_ptr<QTextDocument> StyledText::document() const {
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    for (const AttributedRun &run : m_attributedString) {
        TextStyle::Styled styled{run.text, QTextCharFormat()};
        for (const TextAttribute &attribute : run.attributes)
            if (const auto *style = std::get_if<TextStyle>(&attribute.value); style && style->apply)
                styled = style->apply(styled.first, styled.second);
        cursor.insertText(styled.first, styled.second);
    }
    return document;
}

}  // namespace Orthova
