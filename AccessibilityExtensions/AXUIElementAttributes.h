#pragma once

// Reading and writing single attributes of elements of other applications, several
// attributes in one request, and an element's process and window.
//
// A typed read answers the value when it has the expected kind. An absent or unsupported
// attribute answers nothing silently; a value of another kind, or a failed request, answers
// nothing and writes one error line. A direct read answers nothing on any failure, silently.

#include "AccessibilityExtensions/AXAttributeKinds.h"
#include "Platform/Accessibility/AXBackend.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace AccessibilityExtensions {

// The log lines of a typed read; getAttribute's own business.
void logFailedRead(const AXUIElement &element, const QString &attribute, AXError error);
void logFailedCast(const QString &attribute, const char *kindName);

// Typed read of any attribute (see AXAttributeKind for the kinds).
template <typename T>
std::optional<T> getAttribute(const AXUIElement &element, const QString &attribute) {
    const AXResult<AXAttributeValue> answer = AXBackend::shared()->copyAttributeValue(element, attribute);
    if (answer.error != AXError::success) {
        logFailedRead(element, attribute, answer.error);
        return std::nullopt;
    }
    if (std::optional<T> converted = AXAttributeKind<T>::cast(answer.value))
        return converted;
    logFailedCast(attribute, AXAttributeKind<T>::name);
    return std::nullopt;
}

// "AXRole", typed.
std::optional<QString> role(const AXUIElement &element);
// True when the element's role is exactly `expected`; false without a role.
bool hasRole(const AXUIElement &element, const QString &expected);
// "AXValue" as text, typed; stringValue gives "" in place of nothing.
std::optional<QString> value(const AXUIElement &element);
QString stringValue(const AXUIElement &element);
std::optional<QString> subrole(const AXUIElement &element);
std::optional<QString> title(const AXUIElement &element);
std::optional<QString> axDescription(const AXUIElement &element);
// "AXIdentifier" split at every single space; empty pieces are kept.
std::optional<QStringList> identifierComponents(const AXUIElement &element);
std::optional<QStringList> domClassList(const AXUIElement &element);
std::optional<AXUIElement> topLevelElement(const AXUIElement &element);
// "AXWindow", direct.
std::optional<AXUIElement> window(const AXUIElement &element);
std::optional<QString> labelValue(const AXUIElement &element);
std::optional<QString> axType(const AXUIElement &element);
std::optional<QUrl> url(const AXUIElement &element);
// "AXEnabled"; true when the element does not say.
bool isEnabled(const AXUIElement &element);
std::optional<QString> domIdentifier(const AXUIElement &element);
std::optional<QString> roleDescription(const AXUIElement &element);
// "AXDescription", direct: never logs, also not for a value that is not text.
std::optional<QString> descriptionWithoutLogging(const AXUIElement &element);
std::optional<QString> help(const AXUIElement &element);
std::optional<QString> document(const AXUIElement &element);
std::optional<std::vector<AXUIElement>> windows(const AXUIElement &element);
// The title of the element's window: the window by direct read, its title typed.
std::optional<QString> windowTitle(const AXUIElement &element);
std::optional<int64_t> blockQuoteLevel(const AXUIElement &element);
std::optional<std::vector<AXUIElement>> sharedTextUIElements(const AXUIElement &element);

// The raw values of the names, one per name in order, in one request. Throws
// AXFail::axError when the request fails; logs nothing.
std::vector<AXAttributeValue> copyMultipleAttributeValues(const AXUIElement &element, const QStringList &attributes);
// The same as a dictionary; a name given twice keeps its later value, entries stay raw
// (failed names hold an AXErrorEntry). Empty when the request fails.
QHash<QString, AXAttributeValue> attributeValues(const AXUIElement &element, const QStringList &attributes);

struct AXRoleAndChildren {
    std::optional<QString> role;
    std::vector<AXUIElement> children;
};
struct AXValueAndChildren {
    QString value;
    std::vector<AXUIElement> children;
};
struct AXValueAndRole {
    QString value;
    std::optional<QString> role;
};
// Two attributes in one request each; missing or unconvertible entries give their defaults.
AXRoleAndChildren roleAndChildren(const AXUIElement &element);
AXValueAndChildren valueAndChildren(const AXUIElement &element);
AXValueAndRole valueAndRole(const AXUIElement &element);

// Gives the element keyboard focus, through every write hosts listen to; refused writes are ignored.
void focus(const AXUIElement &element);
// Sets "AXEnhancedUserInterface"; true when the host accepted it.
bool setEnhancedUserInterface(const AXUIElement &element, bool enabled);

// The owning process's identifier.
std::optional<pid_t> pid(const AXUIElement &element);
// The window number of a window element.
std::optional<uint32_t> cgWindowId(const AXUIElement &element);
// True when the element, or the window holding it, has one of the numbers. An empty set
// answers false without asking.
bool isInWindow(const AXUIElement &element, const QSet<uint32_t> &windowIDs);
// The window number of the element's "AXFocusedWindow".
std::optional<uint32_t> focusedWindowID(const AXUIElement &element);
// The element's attribute names; empty when they cannot be had.
QSet<QString> attributeNames(const AXUIElement &element);
// The element's parameterised attribute names, or why there are none, for logs.
QString parameterizedAttributeNamesDescription(const AXUIElement &element);

}  // namespace AccessibilityExtensions
