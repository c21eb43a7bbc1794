// GTK 3's host answering as LibreOffice 7.4's GTK 3 window does (--lagging-panes): the window
// holds, below a strip of GTK's own (LibreOffice's menu bar), a GTK box holding a root pane that
// names the window as its parent; the root pane and the editor in it answer screen positions as
// if that box lay at the window's top-left corner, so they miss the strip's height. With
// --lagging-panes-in-own-frame the root pane names instead a frame of its own that holds it alone
// and is none of the application's windows, as LibreOffice's does once asked before its window
// was walked.
#pragma once

#include <gtk/gtk.h>

#if !GTK_CHECK_VERSION(4, 0, 0)
// A text view whose boxes lag as LibreOffice's do.
GtkWidget *lagging_text_view_new(void);
// The strip above, the holder and the root pane around `content`; the editor in it must be a
// lagging text view; `ownFrame` gives the pane its frame of its own. Returns what goes into the
// window.
GtkWidget *lagging_panes_around(GtkWidget *content, GtkWidget *window, gboolean ownFrame);
#endif
