// The Component interface: where an element lies, and taking the focus.
#include "Platform/Accessibility/AtSpi/AtSpiInterfaces_p.h"

#include "Platform/Accessibility/AXValue.h"
#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"

#include <QHash>

namespace Platform {

namespace {
using ComponentRead = AXAttributeValue (*)(const QRectF &frame);
using ComponentWrite = void (*)(AtSpiReader &, const AtSpiReached &, const AXAttributeValue &);

void grabFocus(AtSpiReader &reader, const AtSpiReached &reached, const AXAttributeValue &value) {
    const bool *focus = value.get<bool>();
    if (!focus)
        throw AtSpiFailure{AXError::illegalArgument};
    if (!*focus)
        return;
    const AtSpiRef<AtspiComponent> component(atspi_accessible_get_component_iface(reached.object));
    reader.count();
    if (!component)
        throw unsupported();
    GError *error = nullptr;
    atspi_component_grab_focus(component.get(), &error);
    reader.check(error);
}
}  // namespace

std::optional<AXAttributeValue> readComponent(AtSpiReader &reader, const AtSpiReached &reached, const QString &name) {
    static const QHash<QString, ComponentRead> rows = {
        {QStringLiteral("AXPosition"), [](const QRectF &frame) { return AXAttributeValue(AXValue(frame.topLeft())); }},
        {QStringLiteral("AXSize"), [](const QRectF &frame) { return AXAttributeValue(AXValue(frame.size())); }},
    };
    const auto row = rows.constFind(name);
    if (row == rows.constEnd())
        return std::nullopt;
    const std::optional<QRectF> frame = reader.extents(reached.object);
    if (!frame)
        throw unsupported();
    return (*row)(*frame);
}

bool writeComponent(AtSpiReader &reader, const AtSpiReached &reached, const QString &name,
                    const AXAttributeValue &value) {
    static const QHash<QString, ComponentWrite> rows = {{QStringLiteral("AXFocused"), grabFocus}};
    const auto row = rows.constFind(name);
    if (row == rows.constEnd())
        return false;
    (*row)(reader, reached, value);
    return true;
}

}  // namespace Platform
