// The Value interface (a slider's or spin box's number) and the EditableText interface (the
// text written whole).
#include "Platform/Accessibility/AtSpi/AtSpiInterfaces_p.h"

#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"

#include <QHash>

namespace Platform {

namespace {
using ValueRead = AXAttributeValue (*)(AtSpiReader &, AtspiValue *);
using EditableTextWrite = void (*)(AtSpiReader &, AtspiEditableText *, const AXAttributeValue &);

void setTextContents(AtSpiReader &reader, AtspiEditableText *editable, const AXAttributeValue &value) {
    const QString *text = value.get<QString>();
    if (!text)
        throw AtSpiFailure{AXError::illegalArgument};
    GError *error = nullptr;
    const bool done = atspi_editable_text_set_text_contents(editable, text->toUtf8().constData(), &error);
    reader.check(error);
    if (!done)
        throw AtSpiFailure{AXError::failure};
}
}  // namespace

std::optional<AXAttributeValue> readValue(AtSpiReader &reader, const AtSpiReached &reached, const QString &name) {
    static const QHash<QString, ValueRead> rows = {
        {QStringLiteral("AXValue"),
         [](AtSpiReader &reader, AtspiValue *value) {
             GError *error = nullptr;
             const double current = atspi_value_get_current_value(value, &error);
             reader.check(error);
             return AXAttributeValue(current);
         }},
    };
    const auto row = rows.constFind(name);
    if (reached.isApplication || row == rows.constEnd())
        return std::nullopt;
    const AtSpiRef<AtspiValue> value(atspi_accessible_get_value_iface(reached.object));
    reader.count();
    if (!value)
        return std::nullopt;
    return (*row)(reader, value.get());
}

bool writeEditableText(AtSpiReader &reader, const AtSpiReached &reached, const QString &name,
                       const AXAttributeValue &value) {
    static const QHash<QString, EditableTextWrite> rows = {{QStringLiteral("AXValue"), setTextContents}};
    const auto row = rows.constFind(name);
    if (row == rows.constEnd())
        return false;
    const AtSpiRef<AtspiEditableText> editable(atspi_accessible_get_editable_text_iface(reached.object));
    reader.count();
    if (!editable)
        throw unsupported();
    (*row)(reader, editable.get(), value);
    return true;
}

}  // namespace Platform
