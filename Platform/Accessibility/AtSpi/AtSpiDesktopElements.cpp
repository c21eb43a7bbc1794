// Facts of one AT-SPI object, each read anew from its application: role, states, family,
// geometry, text, and the focus and window searches built on them.
#include "Platform/Accessibility/AtSpi/AtSpiDesktop.h"

#include "Platform/Accessibility/AtSpi/AtSpiDesktopTrees_p.h"
#include "Platform/Accessibility/AtSpi/AtSpiElementReference.h"
#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"
#include "Platform/Accessibility/AtSpi/AtSpiRoleMapping.h"
#include "Platform/Accessibility/AtSpi/AtSpiTextRuns.h"
#include "Platform/Screens/AccessibilitySpace.h"
#include "Platform/Workspace/X11/X11Workspace.h"
#include "Platform/X11/XcbConnection.h"

#include <QMetaObject>

namespace Platform {

int AtSpiDesktop::role(AtspiAccessible *accessible) {
    GError *error = nullptr;
    const AtspiRole answer = atspi_accessible_get_role(accessible, &error);
    check(error);
    return int(answer);
}

bool AtSpiDesktop::hasState(AtspiAccessible *accessible, int state) {
    // libatspi reports no error for states: a gone object answers DEFUNCT.
    const GOwned<AtspiStateSet> states(atspi_accessible_get_state_set(accessible));
    ++m_requests;
    if (!states || atspi_state_set_contains(states.get(), ATSPI_STATE_DEFUNCT))
        throw AtSpiFailure{AXError::invalidUIElement};
    return atspi_state_set_contains(states.get(), AtspiStateType(state));
}

QHash<QString, QString> AtSpiDesktop::objectAttributes(AtspiAccessible *accessible) {
    GError *error = nullptr;
    GHashTable *table = atspi_accessible_get_attributes(accessible, &error);
    check(error);
    QHash<QString, QString> attributes;
    if (!table)
        return attributes;
    GHashTableIter iterator;
    gpointer key = nullptr, value = nullptr;
    g_hash_table_iter_init(&iterator, table);
    while (g_hash_table_iter_next(&iterator, &key, &value))
        attributes.insert(QString::fromUtf8(static_cast<const char *>(key)),
                          QString::fromUtf8(static_cast<const char *>(value)));
    g_hash_table_unref(table);
    return attributes;
}

QString AtSpiDesktop::roleName(AtspiAccessible *accessible) {
    AtSpiRoleFacts facts;
    facts.role = role(accessible);
    const GOwned<AtspiStateSet> states(atspi_accessible_get_state_set(accessible));
    ++m_requests;
    if (!states || atspi_state_set_contains(states.get(), ATSPI_STATE_DEFUNCT))
        throw AtSpiFailure{AXError::invalidUIElement};
    facts.multiLine = atspi_state_set_contains(states.get(), ATSPI_STATE_MULTI_LINE);
    facts.editable = atspi_state_set_contains(states.get(), ATSPI_STATE_EDITABLE);
    if (facts.editable) {
        const GOwned<AtspiAccessible> parent(parentObject(accessible));
        facts.parentEditable = parent && hasState(parent.get(), ATSPI_STATE_EDITABLE);
        facts.parentRole = parent ? role(parent.get()) : ATSPI_ROLE_INVALID;
    }
    return axRole(facts);
}

std::optional<QString> AtSpiDesktop::subrole(AtspiAccessible *accessible) {
    AtSpiRoleFacts facts;
    facts.role = role(accessible);
    facts.multiLine = hasState(accessible, ATSPI_STATE_MULTI_LINE);
    facts.xmlRoles = objectAttributes(accessible).value(QStringLiteral("xml-roles")).split(u' ', Qt::SkipEmptyParts);
    return axSubrole(facts);
}

AtspiAccessible *AtSpiDesktop::parentObject(AtspiAccessible *accessible) {
    if (qstrcmp(ATSPI_OBJECT(accessible)->path, applicationRootPath) == 0)
        return nullptr;
    GError *error = nullptr;
    AtspiAccessible *parent = atspi_accessible_get_parent(accessible, &error);
    check(error);
    return parent;
}

std::vector<AtspiAccessible *> AtSpiDesktop::childObjects(AtspiAccessible *accessible) {
    GError *error = nullptr;
    const int count = atspi_accessible_get_child_count(accessible, &error);
    check(error);
    std::vector<AtspiAccessible *> children;
    for (int index = 0; index < count; ++index) {
        AtspiAccessible *child = atspi_accessible_get_child_at_index(accessible, index, &error);
        check(error);
        if (child)
            children.push_back(child);
    }
    return children;
}

AtspiAccessible *AtSpiDesktop::windowOf(AtspiAccessible *accessible) {
    GOwned<AtspiAccessible> current(ATSPI_ACCESSIBLE(g_object_ref(accessible)));
    while (current) {
        if (isWindowRole(role(current.get())))
            return current.release();
        current.reset(parentObject(current.get()));
    }
    return nullptr;
}

std::optional<QRectF> AtSpiDesktop::extents(pid_t pid, AtspiAccessible *accessible) {
    const GOwned<AtspiComponent> component(atspi_accessible_get_component_iface(accessible));
    ++m_requests;
    if (!component)
        return std::nullopt;
    const int coordinates = coordinateType(pid, accessible);
    GError *error = nullptr;
    AtspiRect *rect = atspi_component_get_extents(component.get(), AtspiCoordType(coordinates), &error);
    check(error);
    return screenRect(pid, accessible, rect);
}

const AtSpiToolkit &AtSpiDesktop::toolkitOf(pid_t pid, AtspiAccessible *accessible) {
    if (const auto known = m_toolkits.constFind(pid); known != m_toolkits.constEnd())
        return *known;
    // The toolkit is a fact of the application: only its root names it.
    AtspiAccessible *root = applicationObject(pid);
    GError *error = nullptr;
    const QString name = takeText(atspi_accessible_get_toolkit_name(root ? root : accessible, &error));
    check(error);
    const QString version = takeText(atspi_accessible_get_toolkit_version(root ? root : accessible, &error));
    // A bridge without a version is taken as it names itself.
    g_clear_error(&error);
    ++m_requests;
    return *m_toolkits.insert(pid, atSpiToolkit(name, version));
}

int AtSpiDesktop::coordinateType(pid_t pid, AtspiAccessible *accessible) {
    return toolkitOf(pid, accessible).windowCoordinatesOnly ? ATSPI_COORD_TYPE_WINDOW : ATSPI_COORD_TYPE_SCREEN;
}

QRectF AtSpiDesktop::screenRect(pid_t pid, AtspiAccessible *accessible, AtspiRect *rect) {
    QRectF answer(rect->x, rect->y, rect->width, rect->height);
    g_free(rect);
    if (toolkitOf(pid, accessible).windowCoordinatesOnly && m_workspace && m_workspace->connection()) {
        const GOwned<AtspiAccessible> window(windowOf(accessible));
        if (const std::optional<uint32_t> client = window ? windowNumber(pid, window.get()) : std::nullopt) {
            if (const std::optional<QRectF> frame = m_workspace->connection()->frameOf(*client))
                answer =
                    screenRectFromWindow(answer, frame->topLeft(), marginsOf(*client, frame->size(), window.get()));
        }
    }
    return accessibilityRect(answer);
}

AtSpiFrameMargins AtSpiDesktop::marginsOf(uint32_t client, QSizeF xSize, AtspiAccessible *window) {
    if (const auto known = m_windowMargins.constFind(client);
        known != m_windowMargins.constEnd() && known->first == xSize)
        return known->second;
    const std::optional<std::vector<uint32_t>> property =
        m_workspace->connection()->numbers(client, "_GTK_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    std::optional<QSizeF> own;
    if (!property) {
        // Window coordinates start at the toolkit's window, so its own extents are its size.
        const GOwned<AtspiComponent> component(atspi_accessible_get_component_iface(window));
        ++m_requests;
        GError *error = nullptr;
        AtspiRect *rect =
            component ? atspi_component_get_extents(component.get(), ATSPI_COORD_TYPE_WINDOW, &error) : nullptr;
        check(error);
        if (rect)
            own = QSizeF(rect->width, rect->height);
        g_free(rect);
    }
    if (m_windowMargins.size() >= windowMarginsKept)
        m_windowMargins.clear();
    const AtSpiFrameMargins margins = frameMargins(property, xSize, own);
    m_windowMargins.insert(client, {xSize, margins});
    return margins;
}

const AtSpiTextUnits &AtSpiDesktop::textOf(AtspiAccessible *accessible, pid_t pid) {
    const QString key =
        QString::fromUtf8(ATSPI_OBJECT(accessible)->app->bus_name) + QString::fromUtf8(ATSPI_OBJECT(accessible)->path);
    if (const auto known = m_texts.constFind(key); known != m_texts.constEnd())
        return *known;
    const GOwned<AtspiText> text(atspi_accessible_get_text_iface(accessible));
    ++m_requests;
    if (!text)
        throw AtSpiFailure{AXError::attributeUnsupported};
    const AtSpiToolkit &toolkit = toolkitOf(pid, accessible);
    GError *error = nullptr;
    int end = -1;
    if (!toolkit.readsToTheEndAtMinusOne) {
        end = atspi_text_get_character_count(text.get(), &error);
        check(error);
    }
    const QString content = takeText(atspi_text_get_text(text.get(), 0, end, &error));
    check(error);
    const bool utf16 = toolkit.countsUtf16;
    // A text is read once per element per turn of the event loop.
    if (!m_textsClearScheduled) {
        m_textsClearScheduled = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_texts.clear();
                m_textsClearScheduled = false;
            },
            Qt::QueuedConnection);
    }
    return *m_texts.insert(key, AtSpiTextUnits(content, utf16));
}

AtspiAccessible *AtSpiDesktop::activeWindow(AtspiAccessible *application) {
    AtspiAccessible *found = nullptr;
    for (AtspiAccessible *window : childObjects(application)) {
        if (!found && hasState(window, ATSPI_STATE_ACTIVE))
            found = window;
        else
            g_object_unref(window);
    }
    return found;
}

std::optional<AXUIElement> AtSpiDesktop::focusedElement(pid_t pid, AtspiAccessible *application) {
    // The element the application last announced, while it still says it has the focus.
    if (const auto recorded = m_focusRecords.find(pid); recorded != m_focusRecords.end()) {
        const auto *reference = recorded->second.referenceAs<AtSpiElementReference>();
        try {
            if (reference && reference->accessible() && hasState(reference->accessible(), ATSPI_STATE_FOCUSED))
                return recorded->second;
        } catch (const AtSpiFailure &) {}
        m_focusRecords.erase(recorded);
    }
    const GOwned<AtspiAccessible> window(activeWindow(application));
    if (!window)
        return std::nullopt;
    AtSpiDesktopSearchTree tree(*this, pid);
    const std::optional<AXUIElement> found = searchFocused(tree, handle(pid, window.get()));
    if (found)
        m_focusRecords.insert_or_assign(pid, *found);
    return found;
}

bool AtSpiDesktop::hasHypertext(AtspiAccessible *accessible) {
    const GOwned<AtspiHypertext> hypertext(atspi_accessible_get_hypertext_iface(accessible));
    ++m_requests;
    return hypertext != nullptr;
}

bool AtSpiDesktop::showsRuns(AtspiAccessible *accessible) {
    if (!hasHypertext(accessible))
        return false;
    const QString name = roleName(accessible);
    return name != u"AXStaticText" && name != u"AXTextField";
}

std::vector<AXUIElement> AtSpiDesktop::childElements(pid_t pid, AtspiAccessible *accessible) {
    const std::vector<AtspiAccessible *> objects = childObjects(accessible);
    std::vector<AXUIElement> children;
    try {
        if (showsRuns(accessible)) {
            const auto parent = AtSpiElementReference::object(pid, accessible);
            for (const AtSpiChildSlot &slot : childSlots(textOf(accessible, pid).text(), int(objects.size())))
                children.push_back(slot.isRun() ? AXUIElement(AtSpiElementReference::textRun(*parent, slot.run))
                                                : handle(pid, objects[std::size_t(slot.child)]));
        } else {
            for (AtspiAccessible *object : objects)
                children.push_back(handle(pid, object));
        }
    } catch (...) {
        for (AtspiAccessible *object : objects)
            g_object_unref(object);
        throw;
    }
    for (AtspiAccessible *object : objects)
        g_object_unref(object);
    return children;
}

TextRange AtSpiDesktop::runRange(const Reached &run) {
    const std::vector<TextRange> runs = textRuns(textOf(run.object, run.pid).text());
    // The parent's text changed under the run: the run is gone.
    if (run.run >= int(runs.size()))
        throw AtSpiFailure{AXError::invalidUIElement};
    return runs[std::size_t(run.run)];
}

QString AtSpiDesktop::runText(const Reached &run) {
    const TextRange range = runRange(run);
    return textOf(run.object, run.pid).text().mid(range.location, range.length);
}

std::optional<uint32_t> AtSpiDesktop::windowNumber(pid_t pid, AtspiAccessible *window) {
    if (!m_workspace || !m_workspace->connection())
        return std::nullopt;
    const std::vector<uint32_t> clients = m_workspace->clientWindows(pid);
    if (clients.size() <= 1)
        return clients.empty() ? std::nullopt : std::optional(clients.front());
    GError *error = nullptr;
    const QString name = takeText(atspi_accessible_get_name(window, &error));
    check(error);
    XcbConnection &x = *m_workspace->connection();
    for (const uint32_t client : clients) {
        const auto title = x.bytes(client, "_NET_WM_NAME");
        if (title && QString::fromUtf8(*title) == name)
            return client;
    }
    // Else the client window that overlaps the element's window most, where its toolkit tells
    // where that lies.
    if (toolkitOf(pid, window).windowCoordinatesOnly)
        return clients.back();
    const std::optional<QRectF> frame = extents(pid, window);
    std::optional<uint32_t> best;
    qreal bestArea = -1;
    for (const uint32_t client : clients) {
        const auto geometry = x.frameOf(client);
        if (!geometry || !frame)
            continue;
        const QRectF overlap = accessibilityRect(*geometry).intersected(*frame);
        const qreal area = overlap.width() * overlap.height();
        if (area > bestArea) {
            bestArea = area;
            best = client;
        }
    }
    return best ? best : std::optional(clients.back());
}

}  // namespace Platform
