#include "AccessibilityExtensions/AXUIElementAttributes.h"

#include "AccessibilityExtensions/AXAttributes.h"
#include "AccessibilityExtensions/AXErrorNames.h"
#include "AccessibilityExtensions/AXFail.h"
#include "AccessibilityExtensions/AccessibilityLog.h"
#include "AccessibilityExtensions/impl/AXRequests.h"

#include <algorithm>

using namespace Platform;

namespace AccessibilityExtensions {

void logFailedRead(const AXUIElement &element, const QString &attribute, AXError error) {
    if (error == AXError::noValue || error == AXError::attributeUnsupported)
        return;
    accessibilityLogger().error("❌ getAttribute '%{public}s' failed: %{public}s for element: %s", attribute,
                                valueAsString(error), element);
}

void logFailedCast(const QString &attribute, const char *kindName) {
    accessibilityLogger().error("❌ getAttribute '%{public}s' > could not cast to %{public}s", attribute, kindName);
}

std::optional<QString> role(const AXUIElement &element) {
    return getAttribute<QString>(element, QStringLiteral("AXRole"));
}

bool hasRole(const AXUIElement &element, const QString &expected) {
    const std::optional<QString> actual = role(element);
    return actual && *actual == expected;
}

std::optional<QString> value(const AXUIElement &element) {
    return getAttribute<QString>(element, QStringLiteral("AXValue"));
}

QString stringValue(const AXUIElement &element) { return value(element).value_or(QString()); }

std::optional<QString> subrole(const AXUIElement &element) {
    return getAttribute<QString>(element, QStringLiteral("AXSubrole"));
}

std::optional<QString> title(const AXUIElement &element) {
    return getAttribute<QString>(element, QStringLiteral("AXTitle"));
}

std::optional<QString> axDescription(const AXUIElement &element) {
    return getAttribute<QString>(element, QStringLiteral("AXDescription"));
}

std::optional<QStringList> identifierComponents(const AXUIElement &element) {
    const std::optional<QString> identifier = getAttribute<QString>(element, QStringLiteral("AXIdentifier"));
    if (!identifier)
        return std::nullopt;
    return identifier->split(QLatin1Char(' '), Qt::KeepEmptyParts);
}

std::optional<QStringList> domClassList(const AXUIElement &element) {
    return getAttribute<QStringList>(element, AXAttributes::domClassList);
}

std::optional<AXUIElement> topLevelElement(const AXUIElement &element) {
    return getAttribute<AXUIElement>(element, QStringLiteral("AXTopLevelUIElement"));
}

std::optional<AXUIElement> window(const AXUIElement &element) {
    const std::optional<AXAttributeValue> read = directRead(element, QStringLiteral("AXWindow"));
    return read ? AXAttributeKind<AXUIElement>::cast(*read) : std::nullopt;
}

std::optional<QString> labelValue(const AXUIElement &element) {
    return getAttribute<QString>(element, QStringLiteral("AXLabelValue"));
}

std::optional<QString> axType(const AXUIElement &element) {
    return getAttribute<QString>(element, QStringLiteral("AXType"));
}

std::optional<QUrl> url(const AXUIElement &element) { return getAttribute<QUrl>(element, QStringLiteral("AXURL")); }

bool isEnabled(const AXUIElement &element) {
    return getAttribute<bool>(element, QStringLiteral("AXEnabled")).value_or(true);
}

std::optional<bool> isFocused(const AXUIElement &element) {
    return getAttribute<bool>(element, QStringLiteral("AXFocused"));
}

std::optional<QString> domIdentifier(const AXUIElement &element) {
    return getAttribute<QString>(element, AXAttributes::domIdentifier);
}

std::optional<QString> roleDescription(const AXUIElement &element) {
    return getAttribute<QString>(element, QStringLiteral("AXRoleDescription"));
}

std::optional<QString> descriptionWithoutLogging(const AXUIElement &element) {
    const std::optional<AXAttributeValue> read = directRead(element, QStringLiteral("AXDescription"));
    return read ? AXAttributeKind<QString>::cast(*read) : std::nullopt;
}

std::optional<QString> help(const AXUIElement &element) {
    return getAttribute<QString>(element, QStringLiteral("AXHelp"));
}

std::optional<QString> document(const AXUIElement &element) {
    return getAttribute<QString>(element, QStringLiteral("AXDocument"));
}

std::optional<std::vector<AXUIElement>> windows(const AXUIElement &element) {
    return getAttribute<std::vector<AXUIElement>>(element, QStringLiteral("AXWindows"));
}

std::optional<QString> windowTitle(const AXUIElement &element) {
    const std::optional<AXUIElement> holder = window(element);
    return holder ? title(*holder) : std::nullopt;
}

std::optional<int64_t> blockQuoteLevel(const AXUIElement &element) {
    return getAttribute<int64_t>(element, AXAttributes::blockQuoteLevel);
}

std::optional<std::vector<AXUIElement>> sharedTextUIElements(const AXUIElement &element) {
    return getAttribute<std::vector<AXUIElement>>(element, QStringLiteral("AXSharedTextUIElements"));
}

// --- Several attributes ---------------------------------------------------------------------

std::vector<AXAttributeValue> copyMultipleAttributeValues(const AXUIElement &element, const QStringList &attributes) {
    AXResult<std::vector<AXAttributeValue>> answer =
        AXBackend::shared()->copyMultipleAttributeValues(element, attributes);
    if (answer.error != AXError::success)
        throw AXFail::axError(valueAsString(answer.error));
    return std::move(answer.value);
}

QHash<QString, AXAttributeValue> attributeValues(const AXUIElement &element, const QStringList &attributes) {
    std::vector<AXAttributeValue> values;
    try {
        values = copyMultipleAttributeValues(element, attributes);
    } catch (const AXFail &) {
        return {};
    }
    QHash<QString, AXAttributeValue> byName;
    const std::size_t count = std::min(values.size(), std::size_t(attributes.size()));
    for (std::size_t index = 0; index < count; ++index)
        byName.insert(attributes[qsizetype(index)], values[index]);
    return byName;
}

namespace {
template <typename T>
std::optional<T> entry(const QHash<QString, AXAttributeValue> &values, const QString &name) {
    const auto found = values.constFind(name);
    return found == values.constEnd() ? std::nullopt : AXAttributeKind<T>::cast(found.value());
}

const QString roleName = QStringLiteral("AXRole");
const QString valueName = QStringLiteral("AXValue");
const QString childrenName = QStringLiteral("AXChildren");
}  // namespace

AXRoleAndChildren roleAndChildren(const AXUIElement &element) {
    const auto values = attributeValues(element, {roleName, childrenName});
    return {entry<QString>(values, roleName),
            entry<std::vector<AXUIElement>>(values, childrenName).value_or(std::vector<AXUIElement>{})};
}

AXValueAndChildren valueAndChildren(const AXUIElement &element) {
    const auto values = attributeValues(element, {valueName, childrenName});
    return {entry<QString>(values, valueName).value_or(QString()),
            entry<std::vector<AXUIElement>>(values, childrenName).value_or(std::vector<AXUIElement>{})};
}

AXValueAndRole valueAndRole(const AXUIElement &element) {
    const auto values = attributeValues(element, {valueName, roleName});
    return {entry<QString>(values, valueName).value_or(QString()), entry<QString>(values, roleName)};
}

// --- Writes ---------------------------------------------------------------------------------

void focus(const AXUIElement &element) {
    const auto backend = AXBackend::shared();
    backend->setAttributeValue(element, QStringLiteral("AXFocused"), true);
    backend->setAttributeValue(element, QStringLiteral("AXSelected"), true);
    backend->setAttributeValue(element, QStringLiteral("AXFocusedUIElement"), true);
    const std::optional<AXUIElement> parent = getAttribute<AXUIElement>(element, QStringLiteral("AXParent"));
    const std::optional<AXUIElement> grandparent =
        parent ? getAttribute<AXUIElement>(*parent, QStringLiteral("AXParent")) : std::nullopt;
    if (grandparent)
        backend->setAttributeValue(*grandparent, QStringLiteral("AXFocusedUIElement"), element);
}

bool setEnhancedUserInterface(const AXUIElement &element, bool enabled) {
    return AXBackend::shared()->setAttributeValue(element, QStringLiteral("AXEnhancedUserInterface"), enabled) ==
           AXError::success;
}

// --- Process and window ---------------------------------------------------------------------

std::optional<pid_t> pid(const AXUIElement &element) {
    const AXResult<pid_t> answer = AXBackend::shared()->getPid(element);
    if (answer.error == AXError::success)
        return answer.value;
    if (answer.error != AXError::noValue)
        accessibilityLogger().error("pid > error: %{public}s", valueAsString(answer.error));
    return std::nullopt;
}

std::optional<uint32_t> x11WindowId(const AXUIElement &element) {
    const AXResult<uint32_t> answer = AXBackend::shared()->getWindow(element);
    if (answer.error == AXError::success)
        return answer.value;
    if (answer.error == AXError::noValue)
        accessibilityLogger().debug("%s > no value", operationName("x11WindowId()"));
    else
        accessibilityLogger().error("%s > error: %{public}s", operationName("x11WindowId()"),
                                    valueAsString(answer.error));
    return std::nullopt;
}

bool isInWindow(const AXUIElement &element, const QSet<uint32_t> &windowIDs) {
    if (windowIDs.isEmpty())
        return false;
    if (const std::optional<uint32_t> own = x11WindowId(element))
        return windowIDs.contains(*own);
    const std::optional<AXUIElement> holder = window(element);
    const std::optional<uint32_t> number = holder ? x11WindowId(*holder) : std::nullopt;
    return number && windowIDs.contains(*number);
}

std::optional<uint32_t> focusedWindowID(const AXUIElement &element) {
    const std::optional<AXUIElement> focused = getAttribute<AXUIElement>(element, QStringLiteral("AXFocusedWindow"));
    return focused ? x11WindowId(*focused) : std::nullopt;
}

QSet<QString> attributeNames(const AXUIElement &element) {
    const AXResult<QStringList> answer = AXBackend::shared()->copyAttributeNames(element);
    if (answer.error == AXError::success)
        return QSet<QString>(answer.value.begin(), answer.value.end());
    if (answer.error != AXError::noValue)
        accessibilityLogger().error("getAttribute > error: %{public}s", valueAsString(answer.error));
    return {};
}

QString parameterizedAttributeNamesDescription(const AXUIElement &element) {
    const AXResult<QStringList> answer = AXBackend::shared()->copyParameterizedAttributeNames(element);
    if (answer.error != AXError::success)
        return QStringLiteral("no parameterized attributes (%1)").arg(valueAsString(answer.error));
    if (answer.value.isEmpty())
        return QStringLiteral("no parameterized attributes");
    return QStringLiteral("[") + answer.value.join(QStringLiteral(", ")) + QStringLiteral("]");
}

}  // namespace AccessibilityExtensions
