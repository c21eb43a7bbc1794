#pragma once

// Another program's buttons and menu items as an assistive technology reaches them: through
// AT-SPI, by the text they show, never by where they are on the screen. A layout change then
// moves nothing the test relies on.

#include <QRect>
#include <QString>

#include <atspi/atspi.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace AccessibleControls {

// libatspi, started once in this process; its requests give up after two seconds.
inline void start() {
    static const bool started = [] {
        atspi_init();
        atspi_set_timeout(2000, -1);
        return true;
    }();
    (void)started;
}

inline QString takeText(gchar *text) {
    const QString result = QString::fromUtf8(text ? text : "");
    g_free(text);
    return result;
}

inline bool isShowing(AtspiAccessible *object) {
    AtspiStateSet *states = atspi_accessible_get_state_set(object);
    const bool showing = states && atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
    if (states)
        g_object_unref(states);
    return showing;
}

// The first showing object under node (node included) that matches, with a reference the
// caller drops; null when none does. Hidden objects are passed over with all they hold.
inline AtspiAccessible *findShowing(AtspiAccessible *node, const std::function<bool(AtspiAccessible *)> &matches,
                                    int depth = 0) {
    if (depth > 0 && !isShowing(node))
        return nullptr;
    if (matches(node))
        return static_cast<AtspiAccessible *>(g_object_ref(node));
    if (depth > 40)
        return nullptr;
    const gint count = atspi_accessible_get_child_count(node, nullptr);
    for (gint index = 0; index < count; ++index) {
        AtspiAccessible *child = atspi_accessible_get_child_at_index(node, index, nullptr);
        if (!child)
            continue;
        AtspiAccessible *found = findShowing(child, matches, depth + 1);
        g_object_unref(child);
        if (found)
            return found;
    }
    return nullptr;
}

// The process's application on the accessibility bus, with a reference; null when it is not there.
inline AtspiAccessible *application(pid_t pid) {
    start();
    AtspiAccessible *desktop = atspi_get_desktop(0);
    AtspiAccessible *found = nullptr;
    const gint count = atspi_accessible_get_child_count(desktop, nullptr);
    for (gint index = 0; index < count && !found; ++index) {
        AtspiAccessible *child = atspi_accessible_get_child_at_index(desktop, index, nullptr);
        if (!child)
            continue;
        if (pid_t(atspi_accessible_get_process_id(child, nullptr)) == pid)
            found = child;
        else
            g_object_unref(child);
    }
    g_object_unref(desktop);
    return found;
}

// Whether the object reads `text`: its own name, or the name of a label inside it (a kit
// button names itself by its label).
inline bool reads(AtspiAccessible *object, const QString &text) {
    if (takeText(atspi_accessible_get_name(object, nullptr)) == text)
        return true;
    AtspiAccessible *label = findShowing(object, [&](AtspiAccessible *inside) {
        return atspi_accessible_get_role(inside, nullptr) == ATSPI_ROLE_LABEL &&
               takeText(atspi_accessible_get_name(inside, nullptr)) == text;
    });
    if (label)
        g_object_unref(label);
    return label != nullptr;
}

inline bool isControl(AtspiAccessible *object) {
    switch (atspi_accessible_get_role(object, nullptr)) {
    case ATSPI_ROLE_PUSH_BUTTON:
    case ATSPI_ROLE_TOGGLE_BUTTON:
    case ATSPI_ROLE_CHECK_BOX:
    case ATSPI_ROLE_MENU_ITEM:
    case ATSPI_ROLE_CHECK_MENU_ITEM:
        return true;
    default:
        return false;
    }
}

// The process's showing control that reads `text` (of that role only, when one is given), with a
// reference; null when none shows.
inline AtspiAccessible *control(pid_t pid, const QString &text, std::optional<AtspiRole> role = std::nullopt) {
    AtspiAccessible *app = application(pid);
    if (!app)
        return nullptr;
    AtspiAccessible *found = findShowing(app, [&](AtspiAccessible *object) {
        return isControl(object) && (!role || atspi_accessible_get_role(object, nullptr) == *role) &&
               reads(object, text);
    });
    g_object_unref(app);
    return found;
}

// Whether the process shows any text (a label, a control) that reads `text`.
inline bool showsText(pid_t pid, const QString &text) {
    AtspiAccessible *app = application(pid);
    if (!app)
        return false;
    AtspiAccessible *found = findShowing(
        app, [&](AtspiAccessible *object) { return takeText(atspi_accessible_get_name(object, nullptr)) == text; });
    g_object_unref(app);
    if (found)
        g_object_unref(found);
    return found != nullptr;
}

// Presses the control that reads `text` in the process's showing window that also shows
// `windowText` (an alert by its question, say): another window may hold a control of that text.
inline bool pressIn(pid_t pid, const QString &windowText, const QString &text) {
    AtspiAccessible *app = application(pid);
    if (!app)
        return false;
    bool pressed = false;
    const gint count = atspi_accessible_get_child_count(app, nullptr);
    for (gint index = 0; index < count && !pressed; ++index) {
        AtspiAccessible *window = atspi_accessible_get_child_at_index(app, index, nullptr);
        if (!window)
            continue;
        AtspiAccessible *marker = findShowing(window, [&](AtspiAccessible *object) {
            return takeText(atspi_accessible_get_name(object, nullptr)) == windowText;
        });
        AtspiAccessible *found =
            marker
                ? findShowing(window, [&](AtspiAccessible *object) { return isControl(object) && reads(object, text); })
                : nullptr;
        if (AtspiAction *action = found ? atspi_accessible_get_action_iface(found) : nullptr) {
            atspi_action_do_action(action, 0, nullptr);
            g_object_unref(action);
            pressed = true;
        }
        for (AtspiAccessible *held : {marker, found, window})
            if (held)
                g_object_unref(held);
    }
    g_object_unref(app);
    return pressed;
}

// Where the object lies on the screen; nothing when it takes no room.
inline std::optional<QRect> screenRectOf(AtspiAccessible *object) {
    std::optional<QRect> rect;
    if (AtspiComponent *component = atspi_accessible_get_component_iface(object)) {
        if (AtspiRect *extents = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr)) {
            if (extents->width > 0 && extents->height > 0)
                rect = QRect(extents->x, extents->y, extents->width, extents->height);
            g_free(extents);
        }
        g_object_unref(component);
    }
    return rect;
}

// Where on the screen the process's showing control that reads `text` lies; nothing when none shows.
inline std::optional<QRect> screenRect(pid_t pid, const QString &text) {
    AtspiAccessible *found = control(pid, text);
    if (!found)
        return std::nullopt;
    const std::optional<QRect> rect = screenRectOf(found);
    g_object_unref(found);
    return rect;
}

// Presses the process's showing control that reads `text` (its first action, as a click does);
// whether one was there. A press that opens a modal window answers only once that closes: the
// request then gives up, and the press has been made all the same.
inline bool press(pid_t pid, const QString &text, std::optional<AtspiRole> role = std::nullopt) {
    AtspiAccessible *found = control(pid, text, role);
    if (!found)
        return false;
    AtspiAction *action = atspi_accessible_get_action_iface(found);
    if (action) {
        atspi_action_do_action(action, 0, nullptr);
        g_object_unref(action);
    }
    g_object_unref(found);
    return action != nullptr;
}

// What a process showed while this watch lived, by text: the way to its pop-up windows (the
// menu-bar popover, menus), which the desktop does not list among its windows but whose objects
// tell when they show. Each object is read when it is asked for, once laid out; one that has gone
// since (libatspi then empties it) is passed over. Its events arrive while this thread's loop runs.
class ShownObjects {
public:
    explicit ShownObjects(pid_t pid) : m_pid(pid) {
        start();
        m_listener = atspi_event_listener_new(
            [](AtspiEvent *event, void *watch) {
                static_cast<ShownObjects *>(watch)->noticed(event);
                g_boxed_free(ATSPI_TYPE_EVENT, event);
            },
            this, nullptr);
        atspi_event_listener_register(m_listener, "object:state-changed:showing", nullptr);
    }
    ~ShownObjects() {
        atspi_event_listener_deregister(m_listener, "object:state-changed:showing", nullptr);
        g_object_unref(m_listener);
        for (const Shown &shown : m_shown)
            g_object_unref(shown.object);
    }
    ShownObjects(const ShownObjects &) = delete;
    ShownObjects &operator=(const ShownObjects &) = delete;

    // Where the newest showing object named `text` (a control, a label inside one, a menu's
    // item) lies on the screen now; nothing while none shows.
    std::optional<QRect> rectOf(const QString &text) const {
        AtspiAccessible *found = find(text);
        if (!found)
            return std::nullopt;
        const std::optional<QRect> rect = screenRectOf(found);
        g_object_unref(found);
        return rect;
    }
    bool shows(const QString &text) const { return rectOf(text).has_value(); }
    // Presses it (its first action, as a click does); whether one showed. A press that opens a
    // modal window answers only once that closes: the request then gives up, pressed all the same.
    // A label is pressed through the control that holds it.
    bool press(const QString &text) const {
        AtspiAccessible *found = find(text);
        for (int level = 0; found && level < 3; ++level) {
            if (AtspiAction *action = atspi_accessible_get_action_iface(found);
                action && atspi_action_get_n_actions(action, nullptr) > 0) {
                atspi_action_do_action(action, 0, nullptr);
                g_object_unref(action);
                g_object_unref(found);
                return true;
            } else if (action) {
                g_object_unref(action);
            }
            AtspiAccessible *parent = atspi_accessible_get_parent(found, nullptr);
            g_object_unref(found);
            found = parent;
        }
        if (found)
            g_object_unref(found);
        return false;
    }
    // Where the newest menu showing now lies on the screen: its items do not tell their own place.
    std::optional<QRect> menuRect() const {
        const std::vector<Shown> list = m_shown;
        for (auto shown = list.rbegin(); shown != list.rend(); ++shown)
            if (shown->isMenu && isAlive(shown->object) && isShowing(shown->object))
                if (const std::optional<QRect> rect = screenRectOf(shown->object))
                    return rect;
        return std::nullopt;
    }

private:
    struct Shown {
        QString name;
        bool isMenu;
        AtspiAccessible *object;
    };

    static bool isAlive(AtspiAccessible *object) { return object->parent.app != nullptr; }

    // The newest showing object of that text, with a reference; over a copy of the list, since
    // libatspi delivers events while it waits for an answer, so the list may grow meanwhile.
    AtspiAccessible *find(const QString &text) const {
        const std::vector<Shown> list = m_shown;
        for (auto shown = list.rbegin(); shown != list.rend(); ++shown) {
            if ((shown->name != text && !shown->isMenu) || !isAlive(shown->object) || !isShowing(shown->object))
                continue;
            if (shown->name == text)
                return static_cast<AtspiAccessible *>(g_object_ref(shown->object));
            // A menu tells of itself, not of its items.
            if (AtspiAccessible *item = findShowing(shown->object, [&](AtspiAccessible *object) {
                    return takeText(atspi_accessible_get_name(object, nullptr)) == text;
                }))
                return item;
        }
        return nullptr;
    }

    // Named objects and menus only: the texts are what the tests look for.
    void noticed(AtspiEvent *event) {
        if (!event->source || !event->detail1 ||
            pid_t(atspi_accessible_get_process_id(event->source, nullptr)) != m_pid)
            return;
        const QString name = takeText(atspi_accessible_get_name(event->source, nullptr));
        const AtspiRole role = atspi_accessible_get_role(event->source, nullptr);
        const bool isMenu = role == ATSPI_ROLE_MENU || role == ATSPI_ROLE_POPUP_MENU;
        if (!name.isEmpty() || isMenu)
            m_shown.push_back({name, isMenu, static_cast<AtspiAccessible *>(g_object_ref(event->source))});
    }

    pid_t m_pid;
    AtspiEventListener *m_listener = nullptr;
    std::vector<Shown> m_shown;
};

}  // namespace AccessibleControls
