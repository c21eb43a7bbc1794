// The Accessible interface: role, names, states and the tree; an application's windows and
// focus. The parent's Selection writes AXSelected.
#include "Platform/Accessibility/AtSpi/AtSpiInterfaces_p.h"

#include "Platform/Accessibility/AtSpi/AtSpiDesktopSearch_p.h"
#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"
#include "Platform/Accessibility/AtSpi/AtSpiRoleMapping.h"

#include <QHash>
#include <QRegularExpression>

namespace Platform {

namespace {
using AccessibleRead = AXAttributeValue (*)(AtSpiReader &, const AtSpiReached &);

struct AccessibleRow {
    AtSpiScope scope;
    AccessibleRead read;
};

AXAttributeValue elementList(std::vector<AXUIElement> elements) {
    AXAttributeValue::List list;
    for (AXUIElement &element : elements)
        list.emplace_back(std::move(element));
    return AXAttributeValue(std::move(list));
}

AXAttributeValue handleOrNoValue(AtSpiReader &reader, const AtSpiAccessibleRef &object) {
    if (!object)
        throw AtSpiFailure{AXError::noValue};
    return reader.handle(object.get());
}

AXAttributeValue accessibleSubrole(AtSpiReader &reader, const AtSpiReached &reached) {
    if (const auto answer = reader.subrole(reached.object))
        return *answer;
    throw unsupported();
}

AXAttributeValue accessibleChildren(AtSpiReader &reader, const AtSpiReached &reached) {
    if (reached.isApplication)
        return elementList(reader.handles(reader.children(reached.object)));
    return elementList(reader.childElements(reached.object));
}

AXAttributeValue applicationWindows(AtSpiReader &reader, const AtSpiReached &reached) {
    std::vector<AtSpiAccessibleRef> windows;
    for (AtSpiAccessibleRef &child : reader.children(reached.object))
        if (isWindowRole(reader.role(child.get())))
            windows.push_back(std::move(child));
    return elementList(reader.handles(windows));
}

AXAttributeValue applicationFocus(AtSpiReader &reader, const AtSpiReached &reached) {
    if (const auto focused = focusedElement(reader, reached.object))
        return *focused;
    throw AtSpiFailure{AXError::noValue};
}

AXAttributeValue accessibleDescription(AtSpiReader &reader, const AtSpiReached &reached) {
    GError *error = nullptr;
    const QString description = takeText(atspi_accessible_get_description(reached.object, &error));
    reader.check(error);
    if (description.isEmpty() && reader.role(reached.object) == ATSPI_ROLE_IMAGE)
        return reader.name(reached.object);
    return description;
}

AXAttributeValue objectAttribute(AtSpiReader &reader, const AtSpiReached &reached, const QString &key) {
    const QHash<QString, QString> attributes = reader.objectAttributes(reached.object);
    if (!attributes.contains(key))
        throw unsupported();
    return attributes.value(key);
}

AXAttributeValue accessibleIdentifier(AtSpiReader &reader, const AtSpiReached &reached) {
    GError *error = nullptr;
    const QString id = takeText(atspi_accessible_get_accessible_id(reached.object, &error));
    reader.check(error);
    if (!id.isEmpty())
        return id;
    return objectAttribute(reader, reached, QStringLiteral("id"));
}

AXAttributeValue domClassList(AtSpiReader &reader, const AtSpiReached &reached) {
    const AXAttributeValue classes = objectAttribute(reader, reached, QStringLiteral("class"));
    return classes.get<QString>()->split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

AXAttributeValue blockQuoteLevel(AtSpiReader &reader, const AtSpiReached &reached) {
    int64_t level = 0;
    for (AtSpiAccessibleRef current = reader.parent(reached.object); current; current = reader.parent(current.get()))
        if (reader.role(current.get()) == ATSPI_ROLE_BLOCK_QUOTE)
            ++level;
    return level;
}

AXAttributeValue accessibleRole(AtSpiReader &reader, const AtSpiReached &reached) {
    return reader.roleName(reached.object);
}

AXAttributeValue accessibleName(AtSpiReader &reader, const AtSpiReached &reached) {
    return reader.name(reached.object);
}

AXAttributeValue accessibleEnabled(AtSpiReader &reader, const AtSpiReached &reached) {
    return reader.hasState(reached.object, ATSPI_STATE_SENSITIVE);
}

AXAttributeValue accessibleFocused(AtSpiReader &reader, const AtSpiReached &reached) {
    return reader.hasState(reached.object, ATSPI_STATE_FOCUSED);
}

AXAttributeValue accessibleMinimized(AtSpiReader &reader, const AtSpiReached &reached) {
    if (!isWindowRole(reader.role(reached.object)))
        throw unsupported();
    return reader.hasState(reached.object, ATSPI_STATE_ICONIFIED);
}

AXAttributeValue accessibleParent(AtSpiReader &reader, const AtSpiReached &reached) {
    return handleOrNoValue(reader, reader.parent(reached.object));
}

AXAttributeValue accessibleWindow(AtSpiReader &reader, const AtSpiReached &reached) {
    return handleOrNoValue(reader, reader.windowOf(reached.object));
}

AXAttributeValue applicationActiveWindow(AtSpiReader &reader, const AtSpiReached &reached) {
    return handleOrNoValue(reader, reader.activeWindow(reached.object));
}

AXAttributeValue accessibilityAlwaysOn(AtSpiReader &, const AtSpiReached &) { return true; }

AXAttributeValue domIdentifier(AtSpiReader &reader, const AtSpiReached &reached) {
    return objectAttribute(reader, reached, QStringLiteral("id"));
}

const QHash<QString, AccessibleRow> &accessibleRows() {
    using enum AtSpiScope;
    static const QHash<QString, AccessibleRow> rows = {
        {QStringLiteral("AXRole"), {any, accessibleRole}},
        {QStringLiteral("AXSubrole"), {any, accessibleSubrole}},
        {QStringLiteral("AXChildren"), {any, accessibleChildren}},
        {QStringLiteral("AXTitle"), {any, accessibleName}},
        {QStringLiteral("AXEnabled"), {any, accessibleEnabled}},
        {QStringLiteral("AXWindows"), {application, applicationWindows}},
        {QStringLiteral("AXFocusedUIElement"), {application, applicationFocus}},
        {QStringLiteral("AXFocusedWindow"), {application, applicationActiveWindow}},
        {QStringLiteral("AXMainWindow"), {application, applicationActiveWindow}},
        {QStringLiteral("AXEnhancedUserInterface"), {application, accessibilityAlwaysOn}},
        {QStringLiteral("AXManualAccessibility"), {application, accessibilityAlwaysOn}},
        {QStringLiteral("AXParent"), {object, accessibleParent}},
        {QStringLiteral("AXWindow"), {object, accessibleWindow}},
        {QStringLiteral("AXTopLevelUIElement"), {object, accessibleWindow}},
        {QStringLiteral("AXFocused"), {object, accessibleFocused}},
        {QStringLiteral("AXMinimized"), {object, accessibleMinimized}},
        {QStringLiteral("AXDescription"), {object, accessibleDescription}},
        {QStringLiteral("AXIdentifier"), {object, accessibleIdentifier}},
        {QStringLiteral("AXDOMIdentifier"), {object, domIdentifier}},
        {QStringLiteral("AXDOMClassList"), {object, domClassList}},
        {QStringLiteral("AXBlockQuoteLevel"), {object, blockQuoteLevel}},
    };
    return rows;
}

using AccessibleWrite = void (*)(AtSpiReader &, const AtSpiReached &, const AXAttributeValue &);

// Accessibility is on for the whole session already.
void acceptAccessibilityOn(AtSpiReader &, const AtSpiReached &reached, const AXAttributeValue &value) {
    if (!value.get<bool>() || !reached.isApplication)
        throw AtSpiFailure{AXError::illegalArgument};
}

void selectInParent(AtSpiReader &reader, const AtSpiReached &reached, const AXAttributeValue &value) {
    const bool *selected = value.get<bool>();
    if (!selected)
        throw AtSpiFailure{AXError::illegalArgument};
    const AtSpiAccessibleRef parent = reader.parent(reached.object);
    const AtSpiRef<AtspiSelection> selection(parent ? atspi_accessible_get_selection_iface(parent.get()) : nullptr);
    reader.count();
    if (!selection)
        throw unsupported();
    GError *error = nullptr;
    const int index = atspi_accessible_get_index_in_parent(reached.object, &error);
    reader.check(error);
    if (*selected)
        atspi_selection_select_child(selection.get(), index, &error);
    else
        atspi_selection_deselect_child(selection.get(), index, &error);
    reader.check(error);
}

bool writeAccessibleRow(const QHash<QString, AccessibleWrite> &rows, AtSpiReader &reader, const AtSpiReached &reached,
                        const QString &name, const AXAttributeValue &value) {
    const auto row = rows.constFind(name);
    if (row == rows.constEnd())
        return false;
    (*row)(reader, reached, value);
    return true;
}
}  // namespace

std::optional<AXAttributeValue> readAccessible(AtSpiReader &reader, const AtSpiReached &reached, const QString &name) {
    const auto row = accessibleRows().constFind(name);
    if (row == accessibleRows().constEnd() || !inScope(row->scope, reached))
        return std::nullopt;
    return row->read(reader, reached);
}

bool writeAccessible(AtSpiReader &reader, const AtSpiReached &reached, const QString &name,
                     const AXAttributeValue &value) {
    static const QHash<QString, AccessibleWrite> rows = {
        {QStringLiteral("AXManualAccessibility"), acceptAccessibilityOn},
        {QStringLiteral("AXEnhancedUserInterface"), acceptAccessibilityOn},
    };
    return writeAccessibleRow(rows, reader, reached, name, value);
}

bool writeSelection(AtSpiReader &reader, const AtSpiReached &reached, const QString &name,
                    const AXAttributeValue &value) {
    static const QHash<QString, AccessibleWrite> rows = {{QStringLiteral("AXSelected"), selectInParent}};
    return writeAccessibleRow(rows, reader, reached, name, value);
}

}  // namespace Platform
