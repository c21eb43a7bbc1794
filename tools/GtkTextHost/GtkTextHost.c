// text-host-gtk3 and text-host-gtk4: the text host in GTK, one source built against either
// version. A window "Text Host" with a search entry "Search", a multi-line text view "Editor",
// an entry "Field" and a password entry "Secret", each under that accessible name, driven by
// the Qt host's JSON-line commands and answering as it does (tools/TextHost/main.cpp); offsets
// in commands count UTF-16 units, as there. --second-window also shows a window "Notes"
// holding the entry "Other"; --client-side-decorations gives the window a header bar of its own;
// GTK 3's --join-bus-later keeps it off the accessibility bus until the "join-bus" command;
// GTK 3's --lagging-panes (and --lagging-panes-in-own-frame) answers as LibreOffice's window
// does (LaggingPanes.h); --as NAME gives
// it that program class (WM_CLASS), so that the desktop takes it for that application
// ("--as gedit"). --wayland runs it as a native Wayland application: no window number (0), no
// moves, and positions relative to its window, since Wayland tells a client neither.
#include "HostProtocol.h"
#include "LaggingPanes.h"

#include <gtk/gtk.h>
#if GTK_CHECK_VERSION(4, 0, 0)
#include <gdk/x11/gdkx.h>
#else
#include <atk-bridge.h>
#include <gdk/gdkx.h>
#endif

#include <signal.h>
#include <string.h>
#include <unistd.h>

typedef struct {
    GMainLoop *loop;
    GtkWidget *window;
    GtkWidget *editor;
    GtkWidget *search;
    GtkWidget *field;
    GtkWidget *secret;
    GtkWidget *notes;
    GtkWidget *other;
    // When the editor's text last changed, in microseconds of CLOCK_MONOTONIC (0: never).
    gint64 editorChangedAt;
} TextHost;

// --- What differs between GTK 3 and GTK 4 --------------------------------------------------

static void text_host_name(GtkWidget *widget, const char *name) {
    gtk_widget_set_name(widget, name);
#if GTK_CHECK_VERSION(4, 0, 0)
    gtk_accessible_update_property(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_PROPERTY_LABEL, name, -1);
#else
    atk_object_set_name(gtk_widget_get_accessible(widget), name);
#endif
}

static void text_host_append(GtkWidget *box, GtkWidget *child) {
#if GTK_CHECK_VERSION(4, 0, 0)
    gtk_box_append(GTK_BOX(box), child);
#else
    gtk_box_pack_start(GTK_BOX(box), child, gtk_widget_get_vexpand(child), TRUE, 0);
#endif
}

static GtkWidget *text_host_window_holding(GtkWidget *child) {
#if GTK_CHECK_VERSION(4, 0, 0)
    GtkWidget *window = gtk_window_new();
    gtk_window_set_child(GTK_WINDOW(window), child);
#else
    GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_container_add(GTK_CONTAINER(window), child);
#endif
    return window;
}

static GtkWidget *text_host_scroller(GtkWidget *child) {
#if GTK_CHECK_VERSION(4, 0, 0)
    GtkWidget *scroller = gtk_scrolled_window_new();
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scroller), child);
#else
    GtkWidget *scroller = gtk_scrolled_window_new(NULL, NULL);
    gtk_container_add(GTK_CONTAINER(scroller), child);
#endif
    return scroller;
}

static GtkWidget *text_host_password_entry(void) {
#if GTK_CHECK_VERSION(4, 0, 0)
    return gtk_password_entry_new();
#else
    GtkWidget *entry = gtk_entry_new();
    gtk_entry_set_visibility(GTK_ENTRY(entry), FALSE);
    gtk_entry_set_input_purpose(GTK_ENTRY(entry), GTK_INPUT_PURPOSE_PASSWORD);
    return entry;
#endif
}

static void text_host_show(GtkWidget *window) {
#if GTK_CHECK_VERSION(4, 0, 0)
    gtk_window_present(GTK_WINDOW(window));
#else
    gtk_widget_show_all(window);
#endif
}

static GtkWindow *text_host_toplevel(GtkWidget *widget) {
#if GTK_CHECK_VERSION(4, 0, 0)
    return GTK_WINDOW(gtk_widget_get_root(widget));
#else
    return GTK_WINDOW(gtk_widget_get_toplevel(widget));
#endif
}

#if GTK_CHECK_VERSION(4, 0, 0)
// GTK 4.18 deprecates its X11 calls; the host still needs them on X11.
static Display *text_host_display(GtkWidget *window) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    return gdk_x11_display_get_xdisplay(gtk_widget_get_display(window));
    G_GNUC_END_IGNORE_DEPRECATIONS
}
#endif

static gboolean text_host_on_x11(GtkWidget *window) { return GDK_IS_X11_DISPLAY(gtk_widget_get_display(window)); }

static unsigned long text_host_window_id(GtkWidget *window) {
    if (!text_host_on_x11(window))
        return 0;
#if GTK_CHECK_VERSION(4, 0, 0)
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    return gdk_x11_surface_get_xid(gtk_native_get_surface(GTK_NATIVE(window)));
    G_GNUC_END_IGNORE_DEPRECATIONS
#else
    return gdk_x11_window_get_xid(gtk_widget_get_window(window));
#endif
}

// GTK 4 cannot place or size a shown window itself; the window manager is asked through X11.
static void text_host_move(GtkWidget *window, int x, int y) {
#if GTK_CHECK_VERSION(4, 0, 0)
    if (!text_host_on_x11(window))
        return;
    XMoveWindow(text_host_display(window), text_host_window_id(window), x, y);
    XFlush(text_host_display(window));
#else
    gtk_window_move(GTK_WINDOW(window), x, y);
#endif
}

static void text_host_resize(GtkWidget *window, int width, int height) {
#if GTK_CHECK_VERSION(4, 0, 0)
    if (!text_host_on_x11(window)) {
        gtk_window_set_default_size(GTK_WINDOW(window), MAX(width, 1), MAX(height, 1));
        return;
    }
    XResizeWindow(text_host_display(window), text_host_window_id(window), (unsigned)MAX(width, 1),
                  (unsigned)MAX(height, 1));
    XFlush(text_host_display(window));
#else
    gtk_window_resize(GTK_WINDOW(window), MAX(width, 1), MAX(height, 1));
#endif
}

static void text_host_minimize(GtkWidget *window) {
#if GTK_CHECK_VERSION(4, 0, 0)
    gtk_window_minimize(GTK_WINDOW(window));
#else
    gtk_window_iconify(GTK_WINDOW(window));
#endif
}

// A point of `widget` (its own coordinates) on the screen.
static void text_host_to_screen(GtkWidget *widget, double x, double y, int *screenX, int *screenY) {
#if GTK_CHECK_VERSION(4, 0, 0)
    GtkNative *native = gtk_widget_get_native(widget);
    graphene_point_t inWindow = GRAPHENE_POINT_INIT((float)x, (float)y);
    if (!gtk_widget_compute_point(widget, GTK_WIDGET(native), &inWindow, &inWindow))
        inWindow = GRAPHENE_POINT_INIT((float)x, (float)y);
    double surfaceX = 0, surfaceY = 0;  // the shadow around client-side decorations
    gtk_native_get_surface_transform(native, &surfaceX, &surfaceY);
    int originX = 0, originY = 0;
    if (text_host_on_x11(GTK_WIDGET(native))) {
        Display *display = text_host_display(GTK_WIDGET(native));
        Window child;
        XTranslateCoordinates(display, text_host_window_id(GTK_WIDGET(native)), DefaultRootWindow(display), 0, 0,
                              &originX, &originY, &child);
    }
    *screenX = originX + (int)(surfaceX + inWindow.x);
    *screenY = originY + (int)(surfaceY + inWindow.y);
#else
    GtkWidget *toplevel = gtk_widget_get_toplevel(widget);
    int inWindowX = 0, inWindowY = 0, originX = 0, originY = 0;
    gtk_widget_translate_coordinates(widget, toplevel, (int)x, (int)y, &inWindowX, &inWindowY);
    gdk_window_get_origin(gtk_widget_get_window(toplevel), &originX, &originY);
    *screenX = originX + inWindowX;
    *screenY = originY + inWindowY;
#endif
}

// The caret before character `position` of an entry, in the entry's coordinates: left edge,
// top and height. Returns the widget those coordinates belong to.
static GtkWidget *text_host_entry_caret(GtkWidget *entry, int position, double *x, double *y, double *height) {
#if GTK_CHECK_VERSION(4, 0, 0)
    GtkWidget *text = GTK_WIDGET(gtk_editable_get_delegate(GTK_EDITABLE(entry)));
    graphene_rect_t strong;
    gtk_text_compute_cursor_extents(GTK_TEXT(text), (gsize)position, &strong, NULL);
    *x = strong.origin.x;
    *y = strong.origin.y;
    *height = strong.size.height;
    return text;
#else
    GtkEntry *line = GTK_ENTRY(entry);
    const char *text = gtk_entry_get_text(line);
    const int index = (int)(g_utf8_offset_to_pointer(text, position) - text);
    int layoutX = 0, layoutY = 0;
    gtk_entry_get_layout_offsets(line, &layoutX, &layoutY);
    PangoRectangle strong;
    pango_layout_get_cursor_pos(gtk_entry_get_layout(line), gtk_entry_text_index_to_layout_index(line, index), &strong,
                                NULL);
    *x = layoutX + pango_units_to_double(strong.x);
    *y = layoutY + pango_units_to_double(strong.y);
    *height = pango_units_to_double(strong.height);
    return entry;
#endif
}

static void text_host_set_entry_text(GtkWidget *entry, const char *text) {
#if GTK_CHECK_VERSION(4, 0, 0)
    gtk_editable_set_text(GTK_EDITABLE(entry), text);
#else
    gtk_entry_set_text(GTK_ENTRY(entry), text);
#endif
}

// --- The fields ----------------------------------------------------------------------------

static GtkWidget *text_host_field(const TextHost *host, const char *name) {
    GtkWidget *const fields[] = {host->editor, host->field, host->secret, host->search, host->other};
    for (size_t index = 0; index < G_N_ELEMENTS(fields); ++index)
        if (fields[index] && strcmp(gtk_widget_get_name(fields[index]), name) == 0)
            return fields[index];
    return NULL;
}

static GtkTextBuffer *text_host_buffer(const TextHost *host) {
    return gtk_text_view_get_buffer(GTK_TEXT_VIEW(host->editor));
}

static char *text_host_text(const TextHost *host, GtkWidget *field) {
    if (field != host->editor)
        return gtk_editable_get_chars(GTK_EDITABLE(field), 0, -1);
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(text_host_buffer(host), &start, &end);
    return gtk_text_buffer_get_text(text_host_buffer(host), &start, &end, TRUE);
}

// Where the field's caret is, in characters (the text is ASCII where a test asks).
static int text_host_caret(const TextHost *host, GtkWidget *field) {
    if (field != host->editor)
        return gtk_editable_get_position(GTK_EDITABLE(field));
    GtkTextIter caret;
    GtkTextBuffer *buffer = text_host_buffer(host);
    gtk_text_buffer_get_iter_at_mark(buffer, &caret, gtk_text_buffer_get_insert(buffer));
    return gtk_text_iter_get_offset(&caret);
}

// The character that `units` UTF-16 units into the text start; inside a surrogate pair, the
// pair's own character.
static int text_host_characters(const char *text, int units) {
    int characters = 0;
    for (const char *next = text; *next && units > 0; next = g_utf8_next_char(next)) {
        units -= g_utf8_get_char(next) > 0xFFFF ? 2 : 1;
        if (units >= 0)
            ++characters;
    }
    return characters;
}

// Where the caret and the shown part of the editor lie, in the text's coordinates.
static void text_host_caret_and_view(const TextHost *host, GdkRectangle *location, GdkRectangle *visible) {
    GtkTextView *view = GTK_TEXT_VIEW(host->editor);
    GtkTextIter caret;
    gtk_text_buffer_get_iter_at_mark(text_host_buffer(host), &caret,
                                     gtk_text_buffer_get_insert(text_host_buffer(host)));
    gtk_text_view_get_iter_location(view, &caret, location);
    gtk_text_view_get_visible_rect(view, visible);
}

// Whether the editor shows the line of its caret.
static gboolean text_host_caret_shows(const TextHost *host) {
    GdkRectangle location, visible;
    text_host_caret_and_view(host, &location, &visible);
    return location.y >= visible.y && location.y + location.height <= visible.y + visible.height;
}

// GTK measures the lines of a new text in idle time, a few at a time, and places those it has not
// measured yet at the top; the answer waits until the loop has nothing left to do.
static void text_host_measure_lines(void) {
    while (g_main_context_pending(NULL))
        g_main_context_iteration(NULL, FALSE);
}

// Moves the view by as much as the caret lies outside it.
static void text_host_scroll_to_caret(const TextHost *host) {
    GdkRectangle location, visible;
    text_host_caret_and_view(host, &location, &visible);
    GtkAdjustment *adjustment = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(host->editor));
    const int below = location.y + location.height - (visible.y + visible.height);
    const int shift = location.y < visible.y ? location.y - visible.y : below > 0 ? below : 0;
    gtk_adjustment_set_value(adjustment, gtk_adjustment_get_value(adjustment) + shift);
}

// GTK scrolls to the caret once it has measured the lines; Qt at once, before it answers. GTK may
// also place the view by lines it had not measured yet and leave it there until the text changes
// (the caret's line half above the view, a slow machine's first text): once the loop has nothing
// left to do, the view is moved to the caret here. The answer, and every command after it, waits
// until the caret shows.
static void text_host_wait_for_scroll(const TextHost *host) {
    if (!gtk_widget_get_mapped(host->editor))
        return;
    while (!text_host_caret_shows(host)) {
        if (!g_main_context_pending(NULL))
            text_host_scroll_to_caret(host);
        g_main_context_iteration(NULL, TRUE);
    }
}

static void text_host_select(const TextHost *host, GtkWidget *field, int start, int end) {
    char *text = text_host_text(host, field);
    const int from = text_host_characters(text, start), to = text_host_characters(text, end);
    g_free(text);
    if (field != host->editor) {
        gtk_editable_select_region(GTK_EDITABLE(field), from, to);
        return;
    }
    GtkTextIter anchor, caret;
    gtk_text_buffer_get_iter_at_offset(text_host_buffer(host), &anchor, from);
    gtk_text_buffer_get_iter_at_offset(text_host_buffer(host), &caret, to);
    gtk_text_buffer_select_range(text_host_buffer(host), &caret, &anchor);
    gtk_text_view_scroll_mark_onscreen(GTK_TEXT_VIEW(host->editor), gtk_text_buffer_get_insert(text_host_buffer(host)));
    text_host_wait_for_scroll(host);
}

// A rectangle from (left, top) to right in `widget`'s coordinates, on the screen.
static JsonArray *text_host_screen_rectangle(GtkWidget *widget, double left, double top, double right, double height) {
    int x = 0, y = 0;
    text_host_to_screen(widget, left, top, &x, &y);
    return host_rectangle(x, y, (int)(right - left), (int)height);
}

// One rectangle per line the characters [first, last) cover, as the Qt host counts them: a
// line that ends where a range of some length starts holds none of it.
static JsonArray *text_host_editor_bounds(const TextHost *host, int first, int last, gboolean someLength) {
    JsonArray *rects = json_array_new();
    GtkTextView *view = GTK_TEXT_VIEW(host->editor);
    GtkTextIter line;
    gtk_text_buffer_get_iter_at_offset(text_host_buffer(host), &line, first);
    gtk_text_iter_set_line_offset(&line, 0);
    do {
        GtkTextIter lineEnd = line;
        if (!gtk_text_iter_ends_line(&lineEnd))
            gtk_text_iter_forward_to_line_end(&lineEnd);
        const int lineStart = gtk_text_iter_get_offset(&line), lineStop = gtk_text_iter_get_offset(&lineEnd);
        if (lineStart > last)
            break;
        if (lineStop < first || (lineStop == first && someLength))
            continue;
        GtkTextIter from, to;
        gtk_text_buffer_get_iter_at_offset(text_host_buffer(host), &from, MAX(first, lineStart));
        gtk_text_buffer_get_iter_at_offset(text_host_buffer(host), &to, MIN(last, lineStop));
        GdkRectangle left, right;
        gtk_text_view_get_iter_location(view, &from, &left);
        gtk_text_view_get_iter_location(view, &to, &right);
        int leftX = 0, top = 0, rightX = 0, unused = 0;
        gtk_text_view_buffer_to_window_coords(view, GTK_TEXT_WINDOW_WIDGET, left.x, left.y, &leftX, &top);
        gtk_text_view_buffer_to_window_coords(view, GTK_TEXT_WINDOW_WIDGET, right.x, right.y, &rightX, &unused);
        json_array_add_array_element(rects, text_host_screen_rectangle(host->editor, leftX, top, rightX, left.height));
    } while (gtk_text_iter_forward_line(&line));
    return rects;
}

// A window shown a moment ago may not be laid out yet: its widgets have no size, and neither the
// host nor a reader measures then where they will show.
static void text_host_wait_for_layout(GtkWidget *field) {
#if GTK_CHECK_VERSION(4, 0, 0)
    while (gtk_widget_get_mapped(field) && gtk_widget_get_width(field) == 0)
#else
    while (gtk_widget_get_mapped(field) && gtk_widget_get_allocated_width(field) <= 1)
#endif
        g_main_context_iteration(NULL, TRUE);
}

static JsonArray *text_host_bounds(const TextHost *host, GtkWidget *field, int start, int length) {
    text_host_wait_for_layout(field);
    char *text = text_host_text(host, field);
    const int first = text_host_characters(text, start), last = text_host_characters(text, start + length);
    g_free(text);
    if (field == host->editor)
        return text_host_editor_bounds(host, first, last, length > 0);
    // An entry lays out one line: the carets at both ends span the range.
    double left = 0, top = 0, height = 0, right = 0, unused = 0;
    GtkWidget *measured = text_host_entry_caret(field, first, &left, &top, &height);
    text_host_entry_caret(field, last, &right, &unused, &unused);
    JsonArray *rects = json_array_new();
    json_array_add_array_element(rects, text_host_screen_rectangle(measured, left, top, right, height));
    return rects;
}

// --- The commands ----------------------------------------------------------------------------

static gboolean text_host_stop(gpointer data) {
    g_main_loop_quit(((TextHost *)data)->loop);
    return G_SOURCE_REMOVE;
}

// Blocks the main loop, and with it the accessibility bridge, as a busy program does.
static gboolean text_host_hang(gpointer milliseconds) {
    g_usleep((gulong)GPOINTER_TO_INT(milliseconds) * 1000);
    return G_SOURCE_REMOVE;
}

// Ends at once, as a crash does: no handler runs and nothing says goodbye on the bus.
static gboolean text_host_crash(gpointer unused) {
    (void)unused;
    raise(SIGKILL);
    return G_SOURCE_REMOVE;
}

// Runs `work` on the next turn of the loop, once this answer is out, before anything else
// waiting there (as the accessibility bridge's requests).
static void text_host_next_turn(GSourceFunc work, gpointer data) { g_idle_add_full(G_PRIORITY_HIGH, work, data, NULL); }

static gboolean text_host_names_field(const char *command) {
    const char *const commands[] = {"text", "set-text", "select", "bounds", "focus"};
    for (size_t index = 0; index < G_N_ELEMENTS(commands); ++index)
        if (strcmp(command, commands[index]) == 0)
            return TRUE;
    return FALSE;
}

static JsonObject *text_host_answer(HostCommand *command, const char *name, gpointer data) {
    TextHost *host = data;
    const char *fieldName = host_command_string(command, "field", "Editor");
    GtkWidget *field = text_host_field(host, fieldName);
    if (!field && text_host_names_field(name))
        return host_reply_refusal("no field named %s", fieldName);

    if (strcmp(name, "text") == 0) {
        JsonObject *reply = host_reply_ok();
        char *text = text_host_text(host, field);
        json_object_set_string_member(reply, "text", text);
        json_object_set_int_member(reply, "caret", text_host_caret(host, field));
        g_free(text);
        return reply;
    }
    if (strcmp(name, "set-text") == 0) {
        const char *text = host_command_string(command, "text", NULL);
        if (host_command_refused(command))
            return NULL;
        if (field == host->editor) {
            gtk_text_buffer_set_text(text_host_buffer(host), text, -1);
            text_host_measure_lines();
        } else
            text_host_set_entry_text(field, text);
        return host_reply_ok();
    }
    if (strcmp(name, "select") == 0) {
        const int start = host_command_integer(command, "start"), end = host_command_integer(command, "end");
        if (host_command_refused(command))
            return NULL;
        text_host_select(host, field, start, end);
        return host_reply_ok();
    }
    if (strcmp(name, "bounds") == 0) {
        const int start = host_command_integer(command, "start"), length = host_command_integer(command, "length");
        if (host_command_refused(command))
            return NULL;
        JsonObject *reply = host_reply_ok();
        json_object_set_array_member(reply, "rects", text_host_bounds(host, field, start, length));
        return reply;
    }
    if (strcmp(name, "focus") == 0) {
        gtk_window_present(text_host_toplevel(field));
        gtk_widget_grab_focus(field);
        return host_reply_ok();
    }
    if (strcmp(name, "last-change") == 0) {
        JsonObject *reply = host_reply_ok();
        json_object_set_int_member(reply, "monotonicUs", host->editorChangedAt);
        return reply;
    }
    if (strcmp(name, "move") == 0) {
        const int x = host_command_integer(command, "x"), y = host_command_integer(command, "y");
        if (host_command_refused(command))
            return NULL;
        text_host_move(host->window, x, y);
        return host_reply_ok();
    }
    if (strcmp(name, "resize") == 0) {
        const int width = host_command_integer(command, "width"), height = host_command_integer(command, "height");
        if (host_command_refused(command))
            return NULL;
        text_host_resize(host->window, width, height);
        return host_reply_ok();
    }
    if (strcmp(name, "minimize") == 0) {
        text_host_minimize(host->window);
        return host_reply_ok();
    }
    if (strcmp(name, "win-id") == 0) {
        JsonObject *reply = host_reply_ok();
        json_object_set_int_member(reply, "winId", (gint64)text_host_window_id(host->window));
        if (host->notes)
            json_object_set_int_member(reply, "otherWinId", (gint64)text_host_window_id(host->notes));
        return reply;
    }
    if (strcmp(name, "hang") == 0) {
        const int milliseconds = host_command_integer(command, "ms");
        if (host_command_refused(command))
            return NULL;
        text_host_next_turn(text_host_hang, GINT_TO_POINTER(MAX(milliseconds, 0)));
        return host_reply_ok();
    }
    if (strcmp(name, "crash") == 0) {
        text_host_next_turn(text_host_crash, NULL);
        return host_reply_ok();
    }
#if !GTK_CHECK_VERSION(4, 0, 0)
    if (strcmp(name, "join-bus") == 0) {
        // Comes onto the accessibility bus now, as a bridge that starts after its window does.
        g_unsetenv("NO_AT_BRIDGE");
        if (atk_bridge_adaptor_init(NULL, NULL) != 0)
            return host_reply_refusal("the accessibility bridge did not start");
        return host_reply_ok();
    }
#endif
    if (strcmp(name, "quit") == 0) {
        text_host_next_turn(text_host_stop, host);
        return host_reply_ok();
    }
    return host_reply_refusal("unknown command %s", name);
}

// --- The windows -----------------------------------------------------------------------------

static GtkWidget *text_host_named(GtkWidget *widget, const char *name) {
    text_host_name(widget, name);
    return widget;
}

// GLib's monotonic time is CLOCK_MONOTONIC, which other processes on the machine read alike.
static void text_host_editor_changed(GtkTextBuffer *buffer, gpointer data) {
    (void)buffer;
    ((TextHost *)data)->editorChangedAt = g_get_monotonic_time();
}

static void text_host_build(TextHost *host, gboolean laggingPanes, gboolean ownFrame) {
    GtkWidget *box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    host->search = text_host_named(gtk_search_entry_new(), "Search");
#if GTK_CHECK_VERSION(4, 0, 0)
    (void)laggingPanes;
    (void)ownFrame;
    host->editor = text_host_named(gtk_text_view_new(), "Editor");
#else
    host->editor = text_host_named(laggingPanes ? lagging_text_view_new() : gtk_text_view_new(), "Editor");
#endif
    host->field = text_host_named(gtk_entry_new(), "Field");
    host->secret = text_host_named(text_host_password_entry(), "Secret");
    GtkWidget *scroller = text_host_scroller(host->editor);
    gtk_widget_set_vexpand(scroller, TRUE);
    text_host_append(box, host->search);
    text_host_append(box, scroller);
    text_host_append(box, host->field);
    text_host_append(box, host->secret);
#if !GTK_CHECK_VERSION(4, 0, 0)
    if (laggingPanes) {
        host->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_container_add(GTK_CONTAINER(host->window), lagging_panes_around(box, host->window, ownFrame));
    } else
#endif
        host->window = text_host_window_holding(box);
    gtk_window_set_title(GTK_WINDOW(host->window), "Text Host");
    gtk_window_set_default_size(GTK_WINDOW(host->window), 640, 480);
    gtk_window_set_focus(GTK_WINDOW(host->window), host->editor);
    g_signal_connect(text_host_buffer(host), "changed", G_CALLBACK(text_host_editor_changed), host);
    g_signal_connect_swapped(host->window, "destroy", G_CALLBACK(text_host_stop), host);
}

static void text_host_build_notes(TextHost *host) {
    host->other = text_host_named(gtk_entry_new(), "Other");
    gtk_widget_set_size_request(host->other, 280, 30);
    host->notes = text_host_window_holding(host->other);
    gtk_window_set_title(GTK_WINDOW(host->notes), "Notes");
    gtk_window_set_default_size(GTK_WINDOW(host->notes), 300, 60);
}

int main(int argc, char **argv) {
    // Window numbers and screen positions are X11's, unless asked to be a native Wayland client.
    gboolean wayland = FALSE;
    for (int index = 1; index < argc; ++index)
        wayland = wayland || strcmp(argv[index], "--wayland") == 0;
    g_setenv("GDK_BACKEND", wayland ? "wayland" : "x11", TRUE);
    for (int index = 1; index + 1 < argc; ++index)
        if (strcmp(argv[index], "--as") == 0)
            g_set_prgname(argv[index + 1]);
#if GTK_CHECK_VERSION(4, 0, 0)
    // The private desktop's X server has no GL.
    g_setenv("GSK_RENDERER", "cairo", FALSE);
    gtk_init();
#else
    // Off the accessibility bus until the "join-bus" command.
    for (int index = 1; index < argc; ++index)
        if (strcmp(argv[index], "--join-bus-later") == 0)
            g_setenv("NO_AT_BRIDGE", "1", TRUE);
#endif
    gboolean laggingPanes = FALSE, ownFrame = FALSE;
    for (int index = 1; index < argc; ++index) {
        ownFrame |= strcmp(argv[index], "--lagging-panes-in-own-frame") == 0;
        laggingPanes |= ownFrame || strcmp(argv[index], "--lagging-panes") == 0;
    }
#if !GTK_CHECK_VERSION(4, 0, 0)
    // The application LibreOffice's bridge names.
    if (laggingPanes)
        g_set_prgname("soffice");
    gtk_init(&argc, &argv);
#endif
    TextHost host = {0};
    host.loop = g_main_loop_new(NULL, FALSE);
    text_host_build(&host, laggingPanes, ownFrame);
    for (int index = 1; index < argc; ++index)
        // A header bar of its own: the window draws its decorations, inside margins of its X window.
        if (strcmp(argv[index], "--client-side-decorations") == 0)
            gtk_window_set_titlebar(GTK_WINDOW(host.window), gtk_header_bar_new());
    text_host_show(host.window);
    for (int index = 1; index < argc; ++index) {
        if (strcmp(argv[index], "--second-window") == 0) {
            text_host_build_notes(&host);
            text_host_show(host.notes);
            text_host_move(host.notes, 700, 100);
            gtk_window_present(GTK_WINDOW(host.window));
        }
    }
    host_serve_standard_input(text_host_answer, text_host_stop, &host);

    JsonObject *ready = json_object_new();
    json_object_set_boolean_member(ready, "ready", TRUE);
    json_object_set_int_member(ready, "pid", getpid());
    json_object_set_int_member(ready, "winId", (gint64)text_host_window_id(host.window));
    host_write(ready);
    g_main_loop_run(host.loop);
    g_main_loop_unref(host.loop);
    return 0;
}
