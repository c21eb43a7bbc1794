#include "Platform/Accessibility/AtSpi/AtSpiReader_p.h"

#include "Platform/Accessibility/AtSpi/AtSpiErrors.h"
#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"
#include "Platform/Accessibility/AtSpi/AtSpiRoleMapping.h"
#include "Platform/Accessibility/AtSpi/AtSpiTextRuns.h"
#include "Platform/Accessibility/AtSpi/impl/AtSpiElementReference.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QMetaObject>

#include <utility>

namespace Platform {

namespace {
const Logger &atSpiReaderLog() { return platformLogger(u"AtSpiDesktop"); }
}  // namespace

void AtSpiReader::count() {
    ++m_state.requests;
    const auto answered = m_clock->now();
    const auto waited = answered - std::exchange(m_lastCall, answered);
    if (m_pid <= 0 || !m_state.applications.noteWait(m_pid, answered, waited))
        return;
    atSpiReaderLog().error(
        "❌ %{public}s > pid %d answers so slowly that it held us over half a second; leaving it alone for 2 s",
        "request", m_pid);
    throw AtSpiFailure{AXError::cannotComplete};
}

void AtSpiReader::check(GError *error) {
    try {
        count();
    } catch (const AtSpiFailure &) {
        if (error)
            g_error_free(error);
        throw;
    }
    if (!error)
        return;
    const QString message = QString::fromUtf8(error->message);
    g_error_free(error);
    const AXError code = axErrorForAtSpiMessage(message);
    atSpiReaderLog().debug("%{public}s > %{public}s: %d", "request", message, int(code));
    if (code == AXError::cannotComplete && m_pid > 0) {
        atSpiReaderLog().error("❌ %{public}s > pid %d did not answer in time; leaving it alone for 2 s", "request",
                               m_pid);
        m_state.applications.markBusy(m_pid);
    }
    if (code == AXError::invalidUIElement && m_pid > 0)
        m_state.applications.forget(m_pid);
    throw AtSpiFailure{code};
}

int AtSpiReader::role(AtspiAccessible *accessible) {
    GError *error = nullptr;
    const AtspiRole answer = atspi_accessible_get_role(accessible, &error);
    check(error);
    return int(answer);
}

bool AtSpiReader::hasState(AtspiAccessible *accessible, int state) {
    const AtSpiRef<AtspiStateSet> states(atspi_accessible_get_state_set(accessible));
    count();
    if (!states || atspi_state_set_contains(states.get(), ATSPI_STATE_DEFUNCT))
        throw AtSpiFailure{AXError::invalidUIElement};
    return atspi_state_set_contains(states.get(), AtspiStateType(state));
}

QHash<QString, QString> AtSpiReader::objectAttributes(AtspiAccessible *accessible) {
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

QString AtSpiReader::name(AtspiAccessible *accessible) {
    GError *error = nullptr;
    QString answer = takeText(atspi_accessible_get_name(accessible, &error));
    check(error);
    return answer;
}

QString AtSpiReader::roleName(AtspiAccessible *accessible) {
    AtSpiRoleFacts facts;
    facts.role = role(accessible);
    const AtSpiRef<AtspiStateSet> states(atspi_accessible_get_state_set(accessible));
    count();
    if (!states || atspi_state_set_contains(states.get(), ATSPI_STATE_DEFUNCT))
        throw AtSpiFailure{AXError::invalidUIElement};
    facts.multiLine = atspi_state_set_contains(states.get(), ATSPI_STATE_MULTI_LINE);
    facts.editable = atspi_state_set_contains(states.get(), ATSPI_STATE_EDITABLE);
    if (facts.editable) {
        const AtSpiAccessibleRef above = parent(accessible);
        facts.parentEditable = above && hasState(above.get(), ATSPI_STATE_EDITABLE);
        facts.parentRole = above ? role(above.get()) : ATSPI_ROLE_INVALID;
    }
    return axRole(facts);
}

std::optional<QString> AtSpiReader::subrole(AtspiAccessible *accessible) {
    AtSpiRoleFacts facts;
    facts.role = role(accessible);
    facts.multiLine = hasState(accessible, ATSPI_STATE_MULTI_LINE);
    facts.xmlRoles = objectAttributes(accessible).value(QStringLiteral("xml-roles")).split(u' ', Qt::SkipEmptyParts);
    return axSubrole(facts);
}

AtSpiAccessibleRef AtSpiReader::parent(AtspiAccessible *accessible) {
    if (qstrcmp(ATSPI_OBJECT(accessible)->path, applicationRootPath) == 0)
        return {};
    GError *error = nullptr;
    AtSpiAccessibleRef above(atspi_accessible_get_parent(accessible, &error));
    check(error);
    return above;
}

std::vector<AtSpiAccessibleRef> AtSpiReader::children(AtspiAccessible *accessible) {
    GError *error = nullptr;
    const int count = atspi_accessible_get_child_count(accessible, &error);
    check(error);
    std::vector<AtSpiAccessibleRef> found;
    for (int index = 0; index < count; ++index) {
        AtSpiAccessibleRef child(atspi_accessible_get_child_at_index(accessible, index, &error));
        check(error);
        if (child)
            found.push_back(std::move(child));
    }
    return found;
}

AtSpiAccessibleRef AtSpiReader::windowOf(AtspiAccessible *accessible) {
    const QString key = objectKey(accessible);
    if (const auto known = m_state.windows.constFind(key); known != m_state.windows.constEnd())
        return *known;
    AtSpiAccessibleRef current = AtSpiAccessibleRef::share(accessible);
    while (current && !isWindowRole(role(current.get())))
        current = parent(current.get());
    keepForThisTurn();
    m_state.windows.insert(key, current);
    return current;
}

AtSpiAccessibleRef AtSpiReader::activeWindow(AtspiAccessible *application) {
    for (AtSpiAccessibleRef &window : children(application))
        if (hasState(window.get(), ATSPI_STATE_ACTIVE))
            return std::move(window);
    return {};
}

AXUIElement AtSpiReader::handle(AtspiAccessible *accessible) const {
    if (qstrcmp(ATSPI_OBJECT(accessible)->path, applicationRootPath) == 0)
        return AXUIElement(AtSpiElementReference::application(m_pid));
    return AXUIElement(AtSpiElementReference::object(m_pid, accessible));
}

std::vector<AXUIElement> AtSpiReader::handles(const std::vector<AtSpiAccessibleRef> &objects) const {
    std::vector<AXUIElement> elements;
    elements.reserve(objects.size());
    for (const AtSpiAccessibleRef &object : objects)
        elements.push_back(handle(object.get()));
    return elements;
}

AtSpiReached AtSpiReader::within(const AXUIElement &element) {
    AtSpiReached reached;
    const auto *reference = element.referenceAs<AtSpiElementReference>();
    if (!reference)
        return reached;
    reached.reference = reference;
    reached.pid = reference->pid();
    if (reference->kind() == AtSpiElementReference::Kind::application) {
        reached.object = m_state.applications.root(reached.pid);
        reached.isApplication = true;
    } else {
        reached.object = reference->accessible();
        reached.run = reference->kind() == AtSpiElementReference::Kind::textRun ? reference->run() : -1;
    }
    return reached;
}

bool AtSpiReader::hasHypertext(AtspiAccessible *accessible) {
    const AtSpiRef<AtspiHypertext> hypertext(atspi_accessible_get_hypertext_iface(accessible));
    count();
    return bool(hypertext);
}

bool AtSpiReader::showsRuns(AtspiAccessible *accessible) {
    if (!hasHypertext(accessible))
        return false;
    const QString shown = roleName(accessible);
    return shown != u"AXStaticText" && shown != u"AXTextField";
}

std::vector<AXUIElement> AtSpiReader::childElements(AtspiAccessible *accessible) {
    const std::vector<AtSpiAccessibleRef> objects = children(accessible);
    if (!showsRuns(accessible))
        return handles(objects);
    std::vector<AXUIElement> elements;
    const auto parent = AtSpiElementReference::object(m_pid, accessible);
    for (const AtSpiChildSlot &slot : childSlots(textOf(accessible).text(), int(objects.size())))
        elements.push_back(slot.isRun() ? AXUIElement(AtSpiElementReference::textRun(*parent, slot.run))
                                        : handle(objects[std::size_t(slot.child)].get()));
    return elements;
}

QString AtSpiReader::objectKey(AtspiAccessible *accessible) {
    const AtspiObject *object = ATSPI_OBJECT(accessible);
    // libatspi drops the application of an object whose program left the bus.
    return QString::fromUtf8(object->app ? object->app->bus_name : nullptr) + QString::fromUtf8(object->path);
}

void AtSpiReader::keepForThisTurn() {
    if (std::exchange(m_state.turnClearScheduled, true))
        return;
    AtSpiDesktopState *state = &m_state;
    queueOn(&m_state.owner, [state] {
        state->texts.clear();
        state->extents.clear();
        state->windows.clear();
        state->believedOrigins.clear();
        state->compositorOrigins.clear();
        state->paneLags.clear();
        state->turnClearScheduled = false;
    });
}

const AtSpiTextUnits &AtSpiReader::textOf(AtspiAccessible *accessible) {
    const QString key = objectKey(accessible);
    if (const auto known = m_state.texts.constFind(key); known != m_state.texts.constEnd())
        return *known;
    const AtSpiRef<AtspiText> text(atspi_accessible_get_text_iface(accessible));
    count();
    if (!text)
        throw AtSpiFailure{AXError::attributeUnsupported};
    const AtSpiToolkit &kit = toolkit(accessible);
    GError *error = nullptr;
    int end = -1;
    if (!kit.readsToTheEndAtMinusOne) {
        end = atspi_text_get_character_count(text.get(), &error);
        check(error);
    }
    const QString content = takeText(atspi_text_get_text(text.get(), 0, end, &error));
    check(error);
    keepForThisTurn();
    return *m_state.texts.insert(key, AtSpiTextUnits(content, kit.countsUtf16));
}

const AtSpiToolkit &AtSpiReader::toolkit(AtspiAccessible *accessible) {
    if (const auto known = m_state.toolkits.constFind(m_pid); known != m_state.toolkits.constEnd())
        return *known;
    // The toolkit is a fact of the application: only its root names it.
    AtspiAccessible *root = m_state.applications.root(m_pid);
    GError *error = nullptr;
    const QString name = takeText(atspi_accessible_get_toolkit_name(root ? root : accessible, &error));
    check(error);
    const QString version = takeText(atspi_accessible_get_toolkit_version(root ? root : accessible, &error));
    // A bridge without a version is taken as it names itself.
    g_clear_error(&error);
    count();
    AtSpiToolkit kit = atSpiToolkit(name, version, m_state.onXWayland);
    kit.panesLagTheirWindow = root && !kit.windowCoordinatesOnly && this->name(root) == u"soffice";
    return *m_state.toolkits.insert(m_pid, kit);
}

}  // namespace Platform
