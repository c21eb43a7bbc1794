// The Value interface (a slider's or spin box's number) and the EditableText interface (the
// text written whole, or over the selection).
#include "Platform/Accessibility/AtSpi/AtSpiInterfaces_p.h"

#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"

#include <QHash>

namespace Platform {

namespace {
using ValueRead = AXAttributeValue (*)(AtSpiReader &, AtspiValue *);
using EditableTextWrite = void (*)(AtSpiReader &, const AtSpiReached &, AtspiEditableText *, const AXAttributeValue &);

void setTextContents(AtSpiReader &reader, const AtSpiReached &, AtspiEditableText *editable,
                     const AXAttributeValue &value) {
    const QString *text = value.get<QString>();
    if (!text)
        throw AtSpiFailure{AXError::illegalArgument};
    GError *error = nullptr;
    const bool done = atspi_editable_text_set_text_contents(editable, text->toUtf8().constData(), &error);
    reader.check(error);
    if (!done)
        throw AtSpiFailure{AXError::failure};
}

// The text over the selection (at the caret when nothing is selected), as typing it would.
void replaceSelection(AtSpiReader &reader, const AtSpiReached &reached, AtspiEditableText *editable,
                      const AXAttributeValue &value) {
    const QString *text = value.get<QString>();
    if (!text)
        throw AtSpiFailure{AXError::illegalArgument};
    const AtSpiRef<AtspiText> textInterface(atspi_accessible_get_text_iface(reached.object));
    reader.count();
    if (!textInterface || reached.run >= 0)
        throw unsupported();
    const auto [start, end] = selectedCharacters(reader, reached, textInterface.get());
    dropHeldSelection(reader, reached);
    GError *error = nullptr;
    // Inserted behind the selection before it is deleted: a host that refuses the insertion
    // keeps its text.
    if (!text->isEmpty()) {
        // GTK counts the length in bytes; Qt takes at most that many of the text's characters.
        const QByteArray utf8 = text->toUtf8();
        const bool inserted =
            atspi_editable_text_insert_text(editable, end, utf8.constData(), gint(utf8.size()), &error);
        reader.check(error);
        if (!inserted)
            throw AtSpiFailure{AXError::failure};
    }
    if (end == start)
        return;
    const bool deleted = atspi_editable_text_delete_text(editable, start, end, &error);
    if (!error && deleted)
        return;
    g_clear_error(&error);
    // What was inserted goes again, so the host's text is as it was.
    const gint inserted = gint(text->toUcs4().size());
    if (inserted > 0)
        atspi_editable_text_delete_text(editable, end, end + inserted, &error);
    g_clear_error(&error);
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
    static const QHash<QString, EditableTextWrite> rows = {{QStringLiteral("AXValue"), setTextContents},
                                                           {QStringLiteral("AXSelectedText"), replaceSelection}};
    const auto row = rows.constFind(name);
    if (row == rows.constEnd())
        return false;
    const AtSpiRef<AtspiEditableText> editable(atspi_accessible_get_editable_text_iface(reached.object));
    reader.count();
    if (!editable)
        throw unsupported();
    (*row)(reader, reached, editable.get(), value);
    return true;
}

}  // namespace Platform
