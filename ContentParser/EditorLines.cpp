#include "ContentParser/EditorLines_p.h"

#include "AccessibilityExtensions/AXAttributeKinds.h"
#include "AccessibilityExtensions/AXAttributes.h"
#include "AccessibilityExtensions/AXRoles.h"
#include "AccessibilityExtensions/AXUIElementAttributes.h"

using namespace Platform;
using namespace AccessibilityExtensions;

namespace ContentParser::detail {

bool isCodeOrQuoteLine(const AXUIElement &lineGroup) {
    const QHash<QString, AXAttributeValue> read = attributeValues(
        lineGroup, {AXAttributes::domClassList, AXAttributes::blockQuoteLevel, QStringLiteral("AXSubrole")});
    if (AXAttributeKind<QStringList>::cast(read.value(AXAttributes::domClassList))
            .value_or(QStringList())
            .contains(QStringLiteral("ql-code-block")))
        return true;
    return AXAttributeKind<int64_t>::cast(read.value(AXAttributes::blockQuoteLevel)).value_or(0) > 0;
}

bool isEmptyGroup(const AXUIElement &element) {
    const AXRoleAndChildren read = roleAndChildren(element);
    return read.role == AXRoles::group && read.children.empty();
}

}  // namespace ContentParser::detail
