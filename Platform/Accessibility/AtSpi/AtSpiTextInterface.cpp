// The Text interface: an element's text, its selection (read and written) and scrolling.
#include "Platform/Accessibility/AtSpi/AtSpiInterfaces_p.h"

#include "Platform/Accessibility/AtSpi/AtSpiDesktopState_p.h"
#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Workspace/X11/X11Workspace.h"
#include "Platform/X11/XcbConnection.h"

#include <QHash>

namespace Platform {

namespace {
using TextRead = AXAttributeValue (*)(AtSpiReader &, const AtSpiReached &, AtspiText *);

int caretOffset(AtSpiReader &reader, AtspiText *text) {
    GError *error = nullptr;
    const int caret = atspi_text_get_caret_offset(text, &error);
    reader.check(error);
    return caret;
}

// The selection the program holds for the object while the host's text and caret are as they
// were when it was set.
std::optional<std::pair<int, int>> heldSelection(AtSpiReader &reader, const AtSpiReached &reached, AtspiText *text) {
    QHash<QString, AtSpiDesktopState::HeldSelection> &held = reader.state().heldSelections;
    const auto found = held.constFind(AtSpiReader::objectKey(reached.object));
    if (found == held.constEnd())
        return std::nullopt;
    if (found->text == reader.textOf(reached.object).text() && found->caret == caretOffset(reader, text))
        return std::pair(found->start, found->end);
    held.erase(found);
    return std::nullopt;
}

void holdSelection(AtSpiReader &reader, const AtSpiReached &reached, AtspiText *text, int start, int end) {
    QHash<QString, AtSpiDesktopState::HeldSelection> &held = reader.state().heldSelections;
    if (held.size() >= AtSpiDesktopState::heldSelectionsKept)
        held.clear();
    held.insert(AtSpiReader::objectKey(reached.object),
                {start, end, caretOffset(reader, text), reader.textOf(reached.object).text()});
}

// The selection in UTF-16 units.
TextRange selectedRange(AtSpiReader &reader, const AtSpiReached &reached, AtspiText *text) {
    const auto [start, end] = selectedCharacters(reader, reached, text);
    return reader.textOf(reached.object).toUtf16(TextRange{start, end - start});
}

const QHash<QString, TextRead> &textRows() {
    static const QHash<QString, TextRead> rows = {
        {QStringLiteral("AXValue"), [](AtSpiReader &reader, const AtSpiReached &reached,
                                       AtspiText *) { return AXAttributeValue(reader.textOf(reached.object).text()); }},
        {QStringLiteral("AXNumberOfCharacters"),
         [](AtSpiReader &reader, const AtSpiReached &reached, AtspiText *) {
             return AXAttributeValue(int64_t(reader.textOf(reached.object).text().size()));
         }},
        {QStringLiteral("AXSelectedTextRange"),
         [](AtSpiReader &reader, const AtSpiReached &reached, AtspiText *text) {
             return AXAttributeValue(AXValue(selectedRange(reader, reached, text)));
         }},
        {QStringLiteral("AXCaretOffset"),
         [](AtSpiReader &reader, const AtSpiReached &reached, AtspiText *text) {
             // Where the host has it, also under a held selection: typing goes in there.
             return AXAttributeValue(int64_t(reader.textOf(reached.object).toUtf16(caretOffset(reader, text))));
         }},
        {QStringLiteral("AXHeldSelection"),
         [](AtSpiReader &reader, const AtSpiReached &reached, AtspiText *text) {
             return AXAttributeValue(heldSelection(reader, reached, text).has_value());
         }},
        {QStringLiteral("AXSelectedText"),
         [](AtSpiReader &reader, const AtSpiReached &reached, AtspiText *text) {
             const TextRange selected = selectedRange(reader, reached, text);
             return AXAttributeValue(reader.textOf(reached.object).text().mid(selected.location, selected.length));
         }},
    };
    return rows;
}

// Asks the object's Text to add a selection and waits for no answer: the bus's later answers
// come after it has run.
bool addSelectionUnanswered(AtspiAccessible *object, int start, int end) {
    DBusConnection *bus = atspi_get_a11y_bus();
    const AtspiObject *target = ATSPI_OBJECT(object);
    if (!bus || !target->app)
        return false;
    DBusMessage *message =
        dbus_message_new_method_call(target->app->bus_name, target->path, "org.a11y.atspi.Text", "AddSelection");
    if (!message)
        return false;
    dbus_message_set_no_reply(message, TRUE);
    const bool sent =
        dbus_message_append_args(message, DBUS_TYPE_INT32, &start, DBUS_TYPE_INT32, &end, DBUS_TYPE_INVALID) &&
        dbus_connection_send(bus, message, nullptr);
    dbus_message_unref(message);
    return sent;
}

// The X window through which the program holds PRIMARY, if it does.
std::optional<xcb_window_t> primaryHeldBy(AtSpiReader &reader) {
    const std::shared_ptr<X11Workspace> &workspace = reader.state().workspace;
    XcbConnection *x11 = workspace ? workspace->connection().get() : nullptr;
    if (!x11)
        return std::nullopt;
    const xcb_window_t owner = x11->selectionOwner("PRIMARY");
    if (owner == XCB_NONE || x11->processOf(owner) != reader.pid())
        return std::nullopt;
    return owner;
}

// GTK gives PRIMARY up when the caret clears its selection and takes it again for the next one.
// The server's notice of the release, read after GTK took PRIMARY again, tells GTK that another
// program took it, and GTK drops the new selection. Once the server has the release, its notice
// reaches the program before anything asked later.
void awaitPrimaryRelease(AtSpiReader &reader, xcb_window_t owner) {
    // GTK gives it up within milliseconds; past this the selection is asked for all the same.
    constexpr std::chrono::milliseconds longest{500};
    XcbConnection &x11 = *reader.state().workspace->connection();
    TaskClock &clock = *TaskClock::shared();
    const std::chrono::steady_clock::time_point giveUp = clock.now() + longest;
    while (x11.selectionOwner("PRIMARY") == owner && clock.now() < giveUp)
        clock.blockFor(std::chrono::milliseconds(1));
}

// A toolkit that does not answer selecting as asked: the caret at the start clears the old
// selection, the new one is added unanswered and read back.
bool selectUnanswered(AtSpiReader &reader, AtspiAccessible *object, AtspiText *text, int start, int end,
                      GError **error) {
    const int selections = atspi_text_get_n_selections(text, error);
    reader.check(std::exchange(*error, nullptr));
    const std::optional<xcb_window_t> primary = selections > 0 ? primaryHeldBy(reader) : std::nullopt;
    atspi_text_set_caret_offset(text, start, error);
    reader.check(std::exchange(*error, nullptr));
    if (primary)
        awaitPrimaryRelease(reader, *primary);
    reader.count();
    if (!addSelectionUnanswered(object, start, end))
        throw AtSpiFailure{AXError::failure};
    AtspiRange *selected =
        atspi_text_get_n_selections(text, error) > 0 && !*error ? atspi_text_get_selection(text, 0, error) : nullptr;
    const bool done = selected && selected->start_offset == start && selected->end_offset == end;
    g_free(selected);
    return done;
}

void writeSelectedRange(AtSpiReader &reader, const AtSpiReached &reached, AtspiText *text,
                        const AXAttributeValue &value) {
    const auto range = rangeParameter(value);
    const AtSpiTextUnits &units = reader.textOf(reached.object);
    if (!range || !lies(*range, units.text().size()))
        throw AtSpiFailure{AXError::illegalArgument};
    const TextRange characters = units.toCharacters(*range);
    const int start = int(characters.location), end = int(characters.location + characters.length);
    dropHeldSelection(reader, reached);
    GError *error = nullptr;
    bool done = false;
    try {
        if (characters.length == 0) {
            done = atspi_text_set_caret_offset(text, start, &error);
        } else if (!reader.toolkit(reached.object).answersSelecting) {
            done = selectUnanswered(reader, reached.object, text, start, end, &error);
        } else {
            const int selections = atspi_text_get_n_selections(text, &error);
            reader.check(std::exchange(error, nullptr));
            done = selections > 0 ? atspi_text_set_selection(text, 0, start, end, &error)
                                  : atspi_text_add_selection(text, start, end, &error);
        }
        reader.check(error);
    } catch (const AtSpiFailure &failure) {
        // GTK 4.18's text view answers every way of setting its caret or selection as not
        // supported: the program holds the selection, and writes over it through EditableText
        // (the caret, which keys would type at, stays where the host has it).
        if (failure.error != AXError::failure)
            throw;
        holdSelection(reader, reached, text, start, end);
        return;
    }
    if (!done)
        throw AtSpiFailure{AXError::failure};
}
}  // namespace

std::pair<int, int> selectedCharacters(AtSpiReader &reader, const AtSpiReached &reached, AtspiText *text) {
    if (const std::optional<std::pair<int, int>> held = heldSelection(reader, reached, text))
        return *held;
    GError *error = nullptr;
    const int selections = atspi_text_get_n_selections(text, &error);
    reader.check(error);
    if (selections <= 0) {
        const int caret = caretOffset(reader, text);
        return {caret, caret};
    }
    AtspiRange *range = atspi_text_get_selection(text, 0, &error);
    reader.check(error);
    const std::pair<int, int> selected{std::min(range->start_offset, range->end_offset),
                                       std::max(range->start_offset, range->end_offset)};
    g_free(range);
    return selected;
}

void dropHeldSelection(AtSpiReader &reader, const AtSpiReached &reached) {
    reader.state().heldSelections.remove(AtSpiReader::objectKey(reached.object));
}

std::optional<AXAttributeValue> readText(AtSpiReader &reader, const AtSpiReached &reached, const QString &name) {
    const auto row = textRows().constFind(name);
    if (reached.isApplication || row == textRows().constEnd())
        return std::nullopt;
    const AtSpiRef<AtspiText> text(atspi_accessible_get_text_iface(reached.object));
    reader.count();
    if (!text)
        return std::nullopt;
    return (*row)(reader, reached, text.get());
}

bool writeText(AtSpiReader &reader, const AtSpiReached &reached, const QString &name, const AXAttributeValue &value) {
    if (name != u"AXSelectedTextRange")
        return false;
    const AtSpiRef<AtspiText> text(atspi_accessible_get_text_iface(reached.object));
    reader.count();
    if (!text)
        throw unsupported();
    writeSelectedRange(reader, reached, text.get(), value);
    return true;
}

void scrollText(AtSpiReader &reader, const AtSpiReached &reached, TextRange range) {
    const AtSpiRef<AtspiText> text(atspi_accessible_get_text_iface(reached.object));
    reader.count();
    if (!text)
        throw unsupported();
    const AtSpiTextUnits &units = reader.textOf(reached.object);
    if (!lies(range, units.text().size()))
        throw AtSpiFailure{AXError::illegalArgument};
    // Asking would only wait for the time-out and leave the program alone.
    if (!reader.toolkit(reached.object).answersScrolling)
        throw AtSpiFailure{AXError::notImplemented};
    const TextRange characters = units.toCharacters(range);
    GError *error = nullptr;
    const bool done =
        atspi_text_scroll_substring_to(text.get(), int(characters.location),
                                       int(characters.location + characters.length), ATSPI_SCROLL_ANYWHERE, &error);
    try {
        reader.check(error);
    } catch (const AtSpiFailure &failure) {
        // A bridge that lacks the method (Qt 6.4's did) answers as if the object were gone: an
        // object that still tells its role just cannot scroll.
        if (failure.error != AXError::invalidUIElement)
            throw;
        reader.role(reached.object);
        throw AtSpiFailure{AXError::notImplemented};
    }
    if (!done)
        throw AtSpiFailure{AXError::failure};
}

}  // namespace Platform
