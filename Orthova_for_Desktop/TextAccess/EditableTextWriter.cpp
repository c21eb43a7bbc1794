#include "Orthova_for_Desktop/TextAccess/EditableTextWriter.h"

#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Workspace/Workspace.h"

namespace Orthova {

namespace AX = AccessibilityExtensions;

void EditableTextWriter::writeOverSelection(const QString &replacement) {
    if (Platform::Workspace::shared()->frontmostTakesSynthesizedKeys() || !writeThroughAccessibility(replacement))
        m_keys->writeOverSelection(replacement);
}

void EditableTextWriter::pasteOverSelection(const QString &text) {
    if (Platform::Workspace::shared()->frontmostTakesSynthesizedKeys() || !writeThroughAccessibility(text))
        m_keys->pasteOverSelection(text);
}

bool EditableTextWriter::writeThroughAccessibility(const QString &replacement) {
    const std::optional<Platform::AXUIElement> field = AX::focusedElement();
    const std::optional<QString> text = field ? AX::value(*field) : std::nullopt;
    const std::optional<Platform::TextRange> selected = field ? AX::selectedTextRange(*field) : std::nullopt;
    if (!text || !selected || selected->location + selected->length > text->size()) {
        appLogger(u"TextWriter").error("🖍️ %s > no field with a selection to write over", "writeOverSelection()");
        return false;
    }
    QString written = *text;
    written.replace(qsizetype(selected->location), qsizetype(selected->length), replacement);
    const Platform::AXError error =
        Platform::AXBackend::shared()->setAttributeValue(*field, QStringLiteral("AXValue"), written);
    if (error != Platform::AXError::success) {
        appLogger(u"TextWriter")
            .error("🖍️ %s > the field refused its text: %d", "writeOverSelection()", int(error));
        return false;
    }
    AX::setSelectedTextRange(*field, {selected->location + replacement.size(), 0});
    return true;
}

}  // namespace Orthova
