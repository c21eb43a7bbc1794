#include "LaggingPanes.h"

#if !GTK_CHECK_VERSION(4, 0, 0)
#include <gtk/gtk-a11y.h>

// Where the box holding the root pane lies in its window: what the panes' positions miss.
static GtkWidget *lagging_holder;

static void lagging_offset(int *x, int *y) {
    *x = *y = 0;
    if (lagging_holder)
        gtk_widget_translate_coordinates(lagging_holder, gtk_widget_get_toplevel(lagging_holder), 0, 0, x, y);
}

// --- The root pane's accessible: GTK's container's, its extents moved ---------------------

typedef GtkContainerAccessible LaggingPaneAccessible;
typedef GtkContainerAccessibleClass LaggingPaneAccessibleClass;
static AtkComponentIface *lagging_pane_component_parent;

static void lagging_pane_get_extents(AtkComponent *component, gint *x, gint *y, gint *width, gint *height,
                                     AtkCoordType type) {
    lagging_pane_component_parent->get_extents(component, x, y, width, height, type);
    int dx, dy;
    lagging_offset(&dx, &dy);
    *x -= dx;
    *y -= dy;
}

static void lagging_pane_component_init(AtkComponentIface *iface) {
    lagging_pane_component_parent = g_type_interface_peek_parent(iface);
    iface->get_extents = lagging_pane_get_extents;
}

G_DEFINE_TYPE_WITH_CODE(LaggingPaneAccessible, lagging_pane_accessible, GTK_TYPE_CONTAINER_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, lagging_pane_component_init))

// LibreOffice's root pane carries its window's title.
static const gchar *lagging_pane_get_name(AtkObject *accessible) {
    GtkWidget *pane = gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible));
    GtkWidget *window = pane ? gtk_widget_get_toplevel(pane) : NULL;
    return GTK_IS_WINDOW(window) ? gtk_window_get_title(GTK_WINDOW(window)) : NULL;
}

static void lagging_pane_accessible_init(LaggingPaneAccessible *self) { (void)self; }
static void lagging_pane_accessible_class_init(LaggingPaneAccessibleClass *klass) {
    ATK_OBJECT_CLASS(klass)->get_name = lagging_pane_get_name;
}

typedef GtkBox LaggingPane;
typedef GtkBoxClass LaggingPaneClass;
G_DEFINE_TYPE(LaggingPane, lagging_pane, GTK_TYPE_BOX)
static void lagging_pane_init(LaggingPane *self) { (void)self; }
static void lagging_pane_class_init(LaggingPaneClass *klass) {
    gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), lagging_pane_accessible_get_type());
}

// --- A frame of the panes' own, holding the root pane alone and placed as the window ---------

typedef AtkObject LaggingFrame;
typedef AtkObjectClass LaggingFrameClass;
static AtkObject *lagging_frame_pane;
static AtkObject *lagging_frame_window;

static void lagging_frame_get_extents(AtkComponent *component, gint *x, gint *y, gint *width, gint *height,
                                      AtkCoordType type) {
    (void)component;
    atk_component_get_extents(ATK_COMPONENT(lagging_frame_window), x, y, width, height, type);
}

static void lagging_frame_component_init(AtkComponentIface *iface) { iface->get_extents = lagging_frame_get_extents; }

static gint lagging_frame_n_children(AtkObject *frame) {
    (void)frame;
    return 1;
}

static AtkObject *lagging_frame_ref_child(AtkObject *frame, gint index) {
    (void)frame;
    return index == 0 ? g_object_ref(lagging_frame_pane) : NULL;
}

G_DEFINE_TYPE_WITH_CODE(LaggingFrame, lagging_frame, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, lagging_frame_component_init))

static void lagging_frame_init(LaggingFrame *self) { (void)self; }
static void lagging_frame_class_init(LaggingFrameClass *klass) {
    klass->get_n_children = lagging_frame_n_children;
    klass->ref_child = lagging_frame_ref_child;
}

// --- The editor's accessible: GTK's text view's, its extents and its text's boxes moved ----

typedef GtkTextViewAccessible LaggingTextAccessible;
typedef GtkTextViewAccessibleClass LaggingTextAccessibleClass;
static AtkComponentIface *lagging_text_component_parent;
static AtkTextIface *lagging_text_parent;

static void lagging_text_get_extents(AtkComponent *component, gint *x, gint *y, gint *width, gint *height,
                                     AtkCoordType type) {
    lagging_text_component_parent->get_extents(component, x, y, width, height, type);
    int dx, dy;
    lagging_offset(&dx, &dy);
    *x -= dx;
    *y -= dy;
}

static void lagging_text_get_character_extents(AtkText *text, gint offset, gint *x, gint *y, gint *width, gint *height,
                                               AtkCoordType type) {
    lagging_text_parent->get_character_extents(text, offset, x, y, width, height, type);
    int dx, dy;
    lagging_offset(&dx, &dy);
    *x -= dx;
    *y -= dy;
}

static void lagging_text_component_init(AtkComponentIface *iface) {
    lagging_text_component_parent = g_type_interface_peek_parent(iface);
    iface->get_extents = lagging_text_get_extents;
}

static void lagging_text_init_iface(AtkTextIface *iface) {
    lagging_text_parent = g_type_interface_peek_parent(iface);
    // GTK's range extents are the union of the characters' extents asked through the interface.
    iface->get_character_extents = lagging_text_get_character_extents;
}

G_DEFINE_TYPE_WITH_CODE(LaggingTextAccessible, lagging_text_accessible, GTK_TYPE_TEXT_VIEW_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, lagging_text_component_init)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, lagging_text_init_iface))

static void lagging_text_accessible_init(LaggingTextAccessible *self) { (void)self; }
static void lagging_text_accessible_class_init(LaggingTextAccessibleClass *klass) { (void)klass; }

typedef GtkTextView LaggingTextView;
typedef GtkTextViewClass LaggingTextViewClass;
G_DEFINE_TYPE(LaggingTextView, lagging_text_view, GTK_TYPE_TEXT_VIEW)
static void lagging_text_view_init(LaggingTextView *self) { (void)self; }
static void lagging_text_view_class_init(LaggingTextViewClass *klass) {
    gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), lagging_text_accessible_get_type());
}

GtkWidget *lagging_text_view_new(void) { return g_object_new(lagging_text_view_get_type(), NULL); }

GtkWidget *lagging_panes_around(GtkWidget *content, GtkWidget *window, gboolean ownFrame) {
    GtkWidget *pane = g_object_new(lagging_pane_get_type(), "orientation", GTK_ORIENTATION_VERTICAL, NULL);
    gtk_box_pack_start(GTK_BOX(pane), content, TRUE, TRUE, 0);
    lagging_holder = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_pack_start(GTK_BOX(lagging_holder), pane, TRUE, TRUE, 0);
    // Once packed: GTK sets the parent of a widget's accessible when the widget gets its parent.
    AtkObject *paneAccessible = gtk_widget_get_accessible(pane);
    atk_object_set_role(paneAccessible, ATK_ROLE_ROOT_PANE);
    if (ownFrame) {
        lagging_frame_pane = paneAccessible;
        lagging_frame_window = gtk_widget_get_accessible(window);
        AtkObject *frame = g_object_new(lagging_frame_get_type(), NULL);
        atk_object_set_role(frame, ATK_ROLE_FRAME);
        atk_object_set_parent(paneAccessible, frame);
    } else {
        atk_object_set_parent(paneAccessible, gtk_widget_get_accessible(window));
    }
    GtkWidget *strip = gtk_label_new("File  Edit  View");
    gtk_widget_set_size_request(strip, -1, 25);
    GtkWidget *column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_pack_start(GTK_BOX(column), strip, FALSE, FALSE, 0);
    // Hidden before the holder, as the toolbars and panels a new window of Writer's holds.
    for (int hidden = 0; hidden < 12; ++hidden) {
        GtkWidget *panel = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        gtk_widget_set_no_show_all(panel, TRUE);
        gtk_box_pack_start(GTK_BOX(column), panel, FALSE, FALSE, 0);
    }
    gtk_box_pack_start(GTK_BOX(column), lagging_holder, TRUE, TRUE, 0);
    return column;
}
#endif
