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
void logFailedRead(const Platform::AXUIElement &element, const QString &attribute, Platform::AXError error);
void logFailedCast(const QString &attribute, const char *kindName);

// Typed read of any attribute (see AXAttributeKind for the kinds).
template <typename T>
std::optional<T> getAttribute(const Platform::AXUIElement &element, const QString &attribute) {
    const Platform::AXResult<Platform::AXAttributeValue> answer =
        Platform::AXBackend::shared()->copyAttributeValue(element, attribute);
    if (answer.error != Platform::AXError::success) {
        logFailedRead(element, attribute, answer.error);
        return std::nullopt;
    }
    if (std::optional<T> converted = AXAttributeKind<T>::cast(answer.value))
        return converted;
    logFailedCast(attribute, AXAttributeKind<T>::name);
    return std::nullopt;
}

// "AXRole", typed.
std::optional<QString> role(const Platform::AXUIElement &element);
// True when the element's role is exactly `expected`; false without a role.
bool hasRole(const Platform::AXUIElement &element, const QString &expected);
// "AXValue" as text, typed; stringValue gives "" in place of nothing.
std::optional<QString> value(const Platform::AXUIElement &element);
QString stringValue(const Platform::AXUIElement &element);
std::optional<QString> subrole(const Platform::AXUIElement &element);
std::optional<QString> title(const Platform::AXUIElement &element);
std::optional<QString> axDescription(const Platform::AXUIElement &element);
// "AXIdentifier" split at every single space; empty pieces are kept.
std::optional<QStringList> identifierComponents(const Platform::AXUIElement &element);
std::optional<QStringList> domClassList(const Platform::AXUIElement &element);
std::optional<Platform::AXUIElement> topLevelElement(const Platform::AXUIElement &element);
// "AXWindow", direct.
std::optional<Platform::AXUIElement> window(const Platform::AXUIElement &element);
std::optional<QString> labelValue(const Platform::AXUIElement &element);
std::optional<QString> axType(const Platform::AXUIElement &element);
std::optional<QUrl> url(const Platform::AXUIElement &element);
// "AXEnabled"; true when the element does not say.
bool isEnabled(const Platform::AXUIElement &element);
// "AXFocused": whether the element holds the keyboard focus; nothing when it does not say.
std::optional<bool> isFocused(const Platform::AXUIElement &element);
std::optional<QString> domIdentifier(const Platform::AXUIElement &element);
std::optional<QString> roleDescription(const Platform::AXUIElement &element);
// "AXDescription", direct: never logs, also not for a value that is not text.
std::optional<QString> descriptionWithoutLogging(const Platform::AXUIElement &element);
std::optional<QString> help(const Platform::AXUIElement &element);
std::optional<QString> document(const Platform::AXUIElement &element);
std::optional<std::vector<Platform::AXUIElement>> windows(const Platform::AXUIElement &element);
// The title of the element's window: the window by direct read, its title typed.
std::optional<QString> windowTitle(const Platform::AXUIElement &element);
std::optional<int64_t> blockQuoteLevel(const Platform::AXUIElement &element);
std::optional<std::vector<Platform::AXUIElement>> sharedTextUIElements(const Platform::AXUIElement &element);

// The raw values of the names, one per name in order, in one request. Throws
// AXFail::axError when the request fails; logs nothing.
std::vector<Platform::AXAttributeValue> copyMultipleAttributeValues(const Platform::AXUIElement &element,
                                                                    const QStringList &attributes);
// The same as a dictionary; a name given twice keeps its later value, entries stay raw
// (failed names hold an AXErrorEntry). Empty when the request fails.
QHash<QString, Platform::AXAttributeValue> attributeValues(const Platform::AXUIElement &element,
                                                           const QStringList &attributes);

struct AXRoleAndChildren {
    std::optional<QString> role;
    std::vector<Platform::AXUIElement> children;
};
struct AXValueAndChildren {
    QString value;
    std::vector<Platform::AXUIElement> children;
};
struct AXValueAndRole {
    QString value;
    std::optional<QString> role;
};
// Two attributes in one request each; missing or unconvertible entries give their defaults.
AXRoleAndChildren roleAndChildren(const Platform::AXUIElement &element);
AXValueAndChildren valueAndChildren(const Platform::AXUIElement &element);
AXValueAndRole valueAndRole(const Platform::AXUIElement &element);

// Gives the element keyboard focus, through every write hosts listen to; refused writes are ignored.
void focus(const Platform::AXUIElement &element);
// Sets "AXEnhancedUserInterface"; true when the host accepted it.
bool setEnhancedUserInterface(const Platform::AXUIElement &element, bool enabled);

// The owning process's identifier.
std::optional<pid_t> pid(const Platform::AXUIElement &element);
// The X11 window id of a window element (its window number).
std::optional<uint32_t> x11WindowId(const Platform::AXUIElement &element);
// True when the element, or the window holding it, has one of the numbers. An empty set
// answers false without asking.
bool isInWindow(const Platform::AXUIElement &element, const QSet<uint32_t> &windowIDs);
// The window number of the element's "AXFocusedWindow".
std::optional<uint32_t> focusedWindowID(const Platform::AXUIElement &element);
// The element's attribute names; empty when they cannot be had.
QSet<QString> attributeNames(const Platform::AXUIElement &element);
// The element's parameterised attribute names, or why there are none, for logs.
QString parameterizedAttributeNamesDescription(const Platform::AXUIElement &element);

}  // namespace AccessibilityExtensions
