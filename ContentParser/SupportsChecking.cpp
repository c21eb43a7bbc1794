#include "ContentParser/SupportsChecking.h"

#include "AccessibilityExtensions/AXRoles.h"
#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "AccessibilityExtensions/AccessibilityLog.h"
#include "ContentParser/AXContentParserMail.h"
#include "ContentParser/impl/ContentParserLog.h"

#include <QStringList>

#include <algorithm>

using namespace Platform;
using namespace AccessibilityExtensions;

namespace ContentParser {

namespace {
const QString mail = QStringLiteral("com.apple.mail");
const QString word = QStringLiteral("com.microsoft.Word");

// What Word appends to the window title of a document opened read-only; a hyphen and two spaces first.
const QStringList readOnlySuffixes{QStringLiteral("-  Schreibgeschützt"), QStringLiteral("-  Read-Only"),
                                   QStringLiteral("-  Solo lectura"),     QStringLiteral("-  Lecture seule"),
                                   QStringLiteral("-  Somente Leitura"),  QStringLiteral("-  Alleen-lezen")};

bool isCheckableRole(const QString &role, const QString &bundleIdentifier) {
    if (role == AXRoles::textField || role == AXRoles::textArea)
        return true;
    if (role == AXRoles::webArea)
        return bundleIdentifier == mail;
    if (role == AXRoles::scrollArea)
        return bundleIdentifier == word || bundleIdentifier == QStringLiteral("com.apple.iWork.Pages") ||
               bundleIdentifier == QStringLiteral("com.apple.Pages");
    if (role == AXRoles::layoutArea)
        return bundleIdentifier == word;
    return false;
}

bool isInsideDecoration(const AXUIElement &element) {
    for (const QLatin1StringView refused : {AXRoles::toolbar, AXRoles::sheet, AXRoles::popover})
        if (closestAncestor(element, refused))
            return true;
    return false;
}
}  // namespace

bool supportsChecking(const std::optional<AXUIElement> &element, const std::optional<QString> &bundleIdentifier) {
    if (!element)
        return false;
    const std::optional<QString> elementRole = role(*element);
    if (!elementRole || !bundleIdentifier)
        return false;
    if (elementRole == AXRoles::textField) {
        const std::optional<QString> elementSubrole = subrole(*element);
        if (elementSubrole == AXRoles::secureTextField || elementSubrole == AXRoles::searchField)
            return false;
    }
    if (!isCheckableRole(*elementRole, *bundleIdentifier) || isInsideDecoration(*element))
        return false;

    if (*bundleIdentifier == mail) {
        const std::optional<AXUIElement> container =
            elementRole == AXRoles::textField ? parent(*element) : std::nullopt;
        if (container && hasRole(*container, AXRoles::window)) {
            const QStringList words = identifierComponents(*element).value_or(QStringList());
            return !words.isEmpty() && words.first() == QStringLiteral("text_subject");
        }
        return AXContentParserMail::hasMailWindowMarkers(*element);
    }
    if (*bundleIdentifier == QStringLiteral("com.apple.MobileSMS"))
        return identifierComponents(*element).value_or(QStringList()).contains(QStringLiteral("messageBodyField"));
    if (*bundleIdentifier == QStringLiteral("net.whatsapp.WhatsApp") ||
        *bundleIdentifier == QStringLiteral("com.microsoft.teams"))
        return elementRole == AXRoles::textArea;
    if (*bundleIdentifier == word) {
        const std::optional<QString> title = windowTitle(*element);
        if (!title)
            return true;
        for (const QString &suffix : readOnlySuffixes) {
            if (title->endsWith(suffix)) {
                logger().info("%s > word document is read-only: %{private}s",
                              operationName("supportsChecking(element:in:)"), *title);
                return false;
            }
        }
    }
    return true;
}

}  // namespace ContentParser
