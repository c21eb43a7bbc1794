// What AT-SPI objects answer under the design's attribute names: the mapping table of
// MAPPING.md, read anew at every request.
#include "Platform/Accessibility/AtSpi/AtSpiDesktop.h"

#include "Platform/Accessibility/AtSpi/AtSpiElementReference.h"
#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"
#include "Platform/Accessibility/AtSpi/AtSpiRoleMapping.h"
#include "Platform/Workspace/X11/X11Workspace.h"

#include <QRegularExpression>

#include <unistd.h>

namespace Platform {

namespace {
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
}  // namespace

AXAttributeValue AtSpiDesktop::systemWideAttribute(const QString &name) {
    if (name == u"AXRole")
        return QStringLiteral("AXSystemWide");
    if (name != u"AXFocusedApplication" && name != u"AXFocusedUIElement")
        throw unsupported();
    const std::optional<RunningApplication> front = m_workspace ? m_workspace->frontmostApplication() : std::nullopt;
    const pid_t pid = front ? front->processIdentifier() : 0;
    if (pid <= 0)
        throw AtSpiFailure{AXError::noValue};
    m_currentPid = pid;
    AtspiAccessible *application = pid == ::getpid() ? nullptr : applicationObject(pid);
    if (!application)
        throw AtSpiFailure{AXError::noValue};
    if (name == u"AXFocusedApplication")
        return AXUIElement(AtSpiElementReference::application(pid));
    if (isLeftAlone(pid))
        throw AtSpiFailure{AXError::cannotComplete};
    if (const auto focused = focusedElement(pid, application))
        return *focused;
    throw AtSpiFailure{AXError::noValue};
}

AXAttributeValue AtSpiDesktop::attribute(const Reached &reached, const QString &name) {
    if (reached.run >= 0)
        return runAttribute(reached, name);
    if (std::optional<AXAttributeValue> marker = markerAttribute(reached, name))
        return std::move(*marker);
    return nativeAttribute(reached, name);
}

AXAttributeValue AtSpiDesktop::nativeAttribute(const Reached &reached, const QString &name) {
    AtspiAccessible *object = reached.object;
    const pid_t pid = reached.pid;
    const auto elements = [&](std::vector<AtspiAccessible *> objects) {
        AXAttributeValue::List list;
        for (AtspiAccessible *each : objects) {
            list.emplace_back(handle(pid, each));
            g_object_unref(each);
        }
        return AXAttributeValue(std::move(list));
    };
    const auto text = [&](gchar *(*read)(AtspiAccessible *, GError **)) {
        GError *error = nullptr;
        QString answer = takeText(read(object, &error));
        check(error);
        return answer;
    };

    if (name == u"AXRole")
        return roleName(object);
    if (name == u"AXSubrole") {
        if (const auto answer = subrole(object))
            return *answer;
        throw unsupported();
    }
    if (name == u"AXChildren") {
        if (reached.isApplication)
            return elements(childObjects(object));
        AXAttributeValue::List list;
        for (AXUIElement &child : childElements(pid, object))
            list.emplace_back(std::move(child));
        return AXAttributeValue(std::move(list));
    }
    if (name == u"AXTitle")
        return text(atspi_accessible_get_name);
    if (name == u"AXPosition" || name == u"AXSize") {
        const auto frame = extents(pid, object);
        if (!frame)
            throw unsupported();
        return name == u"AXPosition" ? AXValue(frame->topLeft()) : AXValue(frame->size());
    }
    if (name == u"AXEnabled")
        return hasState(object, ATSPI_STATE_SENSITIVE);

    if (reached.isApplication) {
        if (name == u"AXWindows") {
            std::vector<AtspiAccessible *> windows;
            for (AtspiAccessible *child : childObjects(object)) {
                if (isWindowRole(role(child)))
                    windows.push_back(child);
                else
                    g_object_unref(child);
            }
            return elements(std::move(windows));
        }
        if (name == u"AXFocusedUIElement") {
            if (const auto focused = focusedElement(pid, object))
                return *focused;
            throw AtSpiFailure{AXError::noValue};
        }
        if (name == u"AXFocusedWindow" || name == u"AXMainWindow") {
            AtspiAccessible *window = activeWindow(object);
            if (!window)
                throw AtSpiFailure{AXError::noValue};
            const AXUIElement answer = handle(pid, window);
            g_object_unref(window);
            return answer;
        }
        if (name == u"AXEnhancedUserInterface" || name == u"AXManualAccessibility")
            return true;
        throw unsupported();
    }

    if (name == u"AXParent") {
        AtspiAccessible *parent = parentObject(object);
        if (!parent)
            throw AtSpiFailure{AXError::noValue};
        const AXUIElement answer = handle(pid, parent);
        g_object_unref(parent);
        return answer;
    }
    if (name == u"AXWindow" || name == u"AXTopLevelUIElement") {
        AtspiAccessible *window = windowOf(object);
        if (!window)
            throw AtSpiFailure{AXError::noValue};
        const AXUIElement answer = handle(pid, window);
        g_object_unref(window);
        return answer;
    }
    if (name == u"AXFocused")
        return hasState(object, ATSPI_STATE_FOCUSED);
    if (name == u"AXMinimized") {
        if (!isWindowRole(role(object)))
            throw unsupported();
        return hasState(object, ATSPI_STATE_ICONIFIED);
    }
    if (name == u"AXDescription") {
        const QString description = text(atspi_accessible_get_description);
        if (description.isEmpty() && role(object) == ATSPI_ROLE_IMAGE)
            return text(atspi_accessible_get_name);
        return description;
    }
    if (name == u"AXIdentifier" || name == u"AXDOMIdentifier" || name == u"AXDOMClassList") {
        if (name == u"AXIdentifier") {
            const QString id = text(atspi_accessible_get_accessible_id);
            if (!id.isEmpty())
                return id;
        }
        const QHash<QString, QString> attributes = objectAttributes(object);
        if (name == u"AXDOMClassList") {
            if (!attributes.contains(QStringLiteral("class")))
                throw unsupported();
            return attributes.value(QStringLiteral("class"))
                .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        }
        if (!attributes.contains(QStringLiteral("id")))
            throw unsupported();
        return attributes.value(QStringLiteral("id"));
    }
    if (name == u"AXBlockQuoteLevel") {
        int64_t level = 0;
        GOwned<AtspiAccessible> current(parentObject(object));
        while (current) {
            if (role(current.get()) == ATSPI_ROLE_BLOCK_QUOTE)
                ++level;
            current.reset(parentObject(current.get()));
        }
        return level;
    }

    // Text.
    if (name == u"AXValue" || name == u"AXNumberOfCharacters" || name == u"AXSelectedTextRange" ||
        name == u"AXSelectedText") {
        const GOwned<AtspiText> textInterface(atspi_accessible_get_text_iface(object));
        ++m_requests;
        if (!textInterface) {
            if (name != u"AXValue")
                throw unsupported();
            const GOwned<AtspiValue> value(atspi_accessible_get_value_iface(object));
            ++m_requests;
            if (!value)
                throw unsupported();
            GError *error = nullptr;
            const double current = atspi_value_get_current_value(value.get(), &error);
            check(error);
            return current;
        }
        const AtSpiTextUnits &units = textOf(object, pid);
        if (name == u"AXValue")
            return units.text();
        if (name == u"AXNumberOfCharacters")
            return int64_t(units.text().size());
        GError *error = nullptr;
        const int selections = atspi_text_get_n_selections(textInterface.get(), &error);
        check(error);
        TextRange selected;
        if (selections > 0) {
            AtspiRange *range = atspi_text_get_selection(textInterface.get(), 0, &error);
            check(error);
            selected = units.toUtf16(TextRange{range->start_offset, range->end_offset - range->start_offset});
            g_free(range);
        } else {
            const int caret = atspi_text_get_caret_offset(textInterface.get(), &error);
            check(error);
            selected = TextRange{units.toUtf16(caret), 0};
        }
        if (name == u"AXSelectedText")
            return units.text().mid(selected.location, selected.length);
        return AXValue(selected);
    }
    throw unsupported();
}

AXAttributeValue AtSpiDesktop::parameterized(const Reached &reached, const QString &name,
                                             const AXAttributeValue &parameter) {
    if (reached.run >= 0)
        return runParameterized(reached, name, parameter);
    if (std::optional<AXAttributeValue> marker = markerParameterized(reached, name, parameter))
        return std::move(*marker);
    return nativeParameterized(reached, name, parameter);
}

AXAttributeValue AtSpiDesktop::nativeParameterized(const Reached &reached, const QString &name,
                                                   const AXAttributeValue &parameter) {
    static const QStringList known = {QStringLiteral("AXStringForRange"), QStringLiteral("AXAttributedStringForRange"),
                                      QStringLiteral("AXBoundsForRange"), QStringLiteral("AXLineForIndex"),
                                      QStringLiteral("AXRangeForLine")};
    if (!known.contains(name))
        throw AtSpiFailure{AXError::parameterizedAttributeUnsupported};
    const GOwned<AtspiText> textInterface(atspi_accessible_get_text_iface(reached.object));
    ++m_requests;
    if (!textInterface)
        throw AtSpiFailure{AXError::parameterizedAttributeUnsupported};
    const AtSpiTextUnits &units = textOf(reached.object, reached.pid);
    const int64_t length = units.text().size();
    GError *error = nullptr;

    if (name == u"AXStringForRange" || name == u"AXAttributedStringForRange") {
        const auto range = rangeParameter(parameter);
        if (!range || !lies(*range, length))
            throw AtSpiFailure{AXError::illegalArgument};
        const QString part = units.text().mid(range->location, range->length);
        if (name == u"AXStringForRange")
            return part;
        return AXAttributedString{part};
    }
    if (name == u"AXBoundsForRange") {
        const auto range = rangeParameter(parameter);
        if (!range || !lies(*range, length))
            throw AtSpiFailure{AXError::illegalArgument};
        const TextRange characters = units.toCharacters(*range);
        const AtSpiToolkit &toolkit = toolkitOf(reached.pid, reached.object);
        const AtspiCoordType coordinates = AtspiCoordType(coordinateType(reached.pid, reached.object));
        const auto characterAt = [&](int64_t offset) {
            AtspiRect *rect = atspi_text_get_character_extents(textInterface.get(), int(offset), coordinates, &error);
            check(error);
            return screenRect(reached.pid, reached.object, rect);
        };
        // An empty range is a caret: the character's extents, zero wide.
        if (characters.length == 0) {
            QRectF caret = characterAt(characters.location);
            caret.setWidth(0);
            return AXValue(caret);
        }
        // Qt's extents reach one character past the end, its character extents too: one
        // character ends where the next begins on its line.
        if (toolkit.rangeEndsOnePastEnd && characters.length == 1) {
            QRectF character = characterAt(characters.location);
            if (characters.location + 1 < units.characterCount()) {
                const QRectF next = characterAt(characters.location + 1);
                if (qFuzzyCompare(next.top(), character.top()) && next.left() >= character.left())
                    character.setRight(next.left());
            }
            return AXValue(character);
        }
        // Where a toolkit answers no range extents, or empty ones (a KDE editor's have no
        // height): the union of the characters' extents, at most the first 64 and the last.
        const auto characterUnion = [&] {
            const int64_t last = characters.location + characters.length - 1;
            QRectF united;
            for (int64_t offset = characters.location; offset <= last; ++offset) {
                if (offset - characters.location >= 64)
                    offset = last;
                united = united.united(characterAt(offset));
            }
            return united;
        };
        if (!toolkit.answersRangeExtents)
            return AXValue(characterUnion());
        const int64_t end = characters.location + characters.length - (toolkit.rangeEndsOnePastEnd ? 1 : 0);
        AtspiRect *extents =
            atspi_text_get_range_extents(textInterface.get(), int(characters.location), int(end), coordinates, &error);
        check(error);
        const QRectF rect = screenRect(reached.pid, reached.object, extents);
        if (rect.height() <= 0 || rect.width() <= 0) {
            const QRectF united = characterUnion();
            if (united.height() > 0)
                return AXValue(united);
        }
        return AXValue(rect);
    }

    // Lines: stepping through the line boundaries from the start.
    const auto lineAt = [&](int64_t offset) {
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        AtspiTextRange *line = atspi_text_get_text_at_offset(textInterface.get(), int(units.toCharacters(offset)),
                                                             ATSPI_TEXT_BOUNDARY_LINE_START, &error);
        G_GNUC_END_IGNORE_DEPRECATIONS
        check(error);
        const TextRange found = units.toUtf16(TextRange{line->start_offset, line->end_offset - line->start_offset});
        g_free(line->content);
        g_free(line);
        return found;
    };
    // The line after `current`: toolkits that leave the line feed out of a line (Qt) answer the
    // same line at its end, so the search moves on past it.
    const auto lineAfter = [&](TextRange current) -> std::optional<TextRange> {
        for (int64_t next = current.location + current.length; next < length; ++next) {
            const TextRange candidate = lineAt(next);
            if (candidate.location > current.location && candidate.location >= next - 1)
                return candidate;
        }
        return std::nullopt;
    };
    const int64_t *number = parameter.get<int64_t>();
    if (!number || *number < 0)
        throw AtSpiFailure{AXError::illegalArgument};
    if (name == u"AXLineForIndex") {
        if (*number > length)
            throw AtSpiFailure{AXError::illegalArgument};
        int64_t line = 0;
        TextRange current = lineAt(0);
        for (std::optional<TextRange> next = lineAfter(current); next && next->location <= *number;
             next = lineAfter(current)) {
            current = *next;
            ++line;
        }
        return line;
    }
    TextRange current = lineAt(0);
    for (int64_t line = 0; line < *number; ++line) {
        const std::optional<TextRange> next = lineAfter(current);
        if (!next)
            throw AtSpiFailure{AXError::illegalArgument};
        current = *next;
    }
    return AXValue(current);
}

void AtSpiDesktop::write(const Reached &reached, const QString &name, const AXAttributeValue &value) {
    if (reached.run >= 0)
        return writeRun(reached, name, value);
    if (writeMarkerSelection(reached, name, value))
        return;
    nativeWrite(reached, name, value);
}

void AtSpiDesktop::nativeWrite(const Reached &reached, const QString &name, const AXAttributeValue &value) {
    AtspiAccessible *object = reached.object;
    GError *error = nullptr;
    if (name == u"AXManualAccessibility" || name == u"AXEnhancedUserInterface") {
        // Accessibility is on for the whole session already.
        if (!value.get<bool>() || !reached.isApplication)
            throw AtSpiFailure{AXError::illegalArgument};
        return;
    }
    if (name == u"AXFocusedUIElement")
        throw unsupported();
    if (name == u"AXFocused") {
        const bool *focus = value.get<bool>();
        if (!focus)
            throw AtSpiFailure{AXError::illegalArgument};
        if (!*focus)
            return;
        const GOwned<AtspiComponent> component(atspi_accessible_get_component_iface(object));
        ++m_requests;
        if (!component)
            throw unsupported();
        atspi_component_grab_focus(component.get(), &error);
        check(error);
        return;
    }
    if (name == u"AXSelected") {
        const bool *selected = value.get<bool>();
        if (!selected)
            throw AtSpiFailure{AXError::illegalArgument};
        const GOwned<AtspiAccessible> parent(parentObject(object));
        const GOwned<AtspiSelection> selection(parent ? atspi_accessible_get_selection_iface(parent.get()) : nullptr);
        ++m_requests;
        if (!selection)
            throw unsupported();
        const int index = atspi_accessible_get_index_in_parent(object, &error);
        check(error);
        if (*selected)
            atspi_selection_select_child(selection.get(), index, &error);
        else
            atspi_selection_deselect_child(selection.get(), index, &error);
        check(error);
        return;
    }
    if (name == u"AXSelectedTextRange") {
        const auto range = rangeParameter(value);
        const GOwned<AtspiText> textInterface(atspi_accessible_get_text_iface(object));
        ++m_requests;
        if (!textInterface)
            throw unsupported();
        const AtSpiTextUnits &units = textOf(object, reached.pid);
        if (!range || !lies(*range, units.text().size()))
            throw AtSpiFailure{AXError::illegalArgument};
        const TextRange characters = units.toCharacters(*range);
        const int start = int(characters.location), end = int(characters.location + characters.length);
        bool done = false;
        if (characters.length == 0) {
            done = atspi_text_set_caret_offset(textInterface.get(), start, &error);
        } else if (!toolkitOf(reached.pid, object).answersSelecting) {
            atspi_text_set_caret_offset(textInterface.get(), start, &error);
            check(error);
            ++m_requests;
            if (!addSelectionUnanswered(object, start, end))
                throw AtSpiFailure{AXError::failure};
            // Done when the selection reads back as asked.
            AtspiRange *selected = atspi_text_get_n_selections(textInterface.get(), &error) > 0 && !error
                                       ? atspi_text_get_selection(textInterface.get(), 0, &error)
                                       : nullptr;
            done = selected && selected->start_offset == start && selected->end_offset == end;
            g_free(selected);
        } else {
            const int selections = atspi_text_get_n_selections(textInterface.get(), &error);
            check(error);
            done = selections > 0 ? atspi_text_set_selection(textInterface.get(), 0, start, end, &error)
                                  : atspi_text_add_selection(textInterface.get(), start, end, &error);
        }
        check(error);
        if (!done)
            throw AtSpiFailure{AXError::failure};
        return;
    }
    if (name == u"AXValue") {
        const QString *text = value.get<QString>();
        const GOwned<AtspiEditableText> editable(atspi_accessible_get_editable_text_iface(object));
        ++m_requests;
        if (!editable)
            throw unsupported();
        if (!text)
            throw AtSpiFailure{AXError::illegalArgument};
        const bool done = atspi_editable_text_set_text_contents(editable.get(), text->toUtf8().constData(), &error);
        check(error);
        if (!done)
            throw AtSpiFailure{AXError::failure};
        return;
    }
    throw unsupported();
}

void AtSpiDesktop::scrollText(const Reached &reached, TextRange range) {
    const GOwned<AtspiText> textInterface(atspi_accessible_get_text_iface(reached.object));
    ++m_requests;
    if (!textInterface)
        throw AtSpiFailure{AXError::attributeUnsupported};
    const AtSpiTextUnits &units = textOf(reached.object, reached.pid);
    if (!lies(range, units.text().size()))
        throw AtSpiFailure{AXError::illegalArgument};
    // Asking would only wait for the time-out and leave the program alone.
    if (!toolkitOf(reached.pid, reached.object).answersScrolling)
        throw AtSpiFailure{AXError::notImplemented};
    const TextRange characters = units.toCharacters(range);
    GError *error = nullptr;
    const bool done =
        atspi_text_scroll_substring_to(textInterface.get(), int(characters.location),
                                       int(characters.location + characters.length), ATSPI_SCROLL_ANYWHERE, &error);
    try {
        check(error);
    } catch (const AtSpiFailure &failure) {
        // Qt's bridge (6.4) lacks the method and answers as if the object were gone: an object
        // that still tells its role just cannot scroll.
        if (failure.error != AXError::invalidUIElement)
            throw;
        role(reached.object);
        throw AtSpiFailure{AXError::notImplemented};
    }
    if (!done)
        throw AtSpiFailure{AXError::failure};
}

}  // namespace Platform
