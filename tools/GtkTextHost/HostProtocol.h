#pragma once

// The text hosts' JSON-line protocol in C, for the GTK hosts: one command per line on standard
// input, one JSON object per line on standard output, answered as the Qt hosts answer.
#include <json-glib/json-glib.h>

// One command being read. Members are checked as they are read; the first that does not
// hold what is asked for becomes the refusal, and the command then does nothing.
typedef struct {
    JsonObject *object;
    char *refusal;
} HostCommand;

// A text member; `fallback` where it is absent (NULL: it must be there).
const char *host_command_string(HostCommand *command, const char *key, const char *fallback);
// An integer member from -1000000 to 1000000 (0 when it is not one).
int host_command_integer(HostCommand *command, const char *key);
gboolean host_command_refused(const HostCommand *command);

// {"ok": true}, to add members to.
JsonObject *host_reply_ok(void);
// {"error": "..."}.
JsonObject *host_reply_refusal(const char *format, ...) G_GNUC_PRINTF(1, 2);
// A rectangle as [x, y, width, height].
JsonArray *host_rectangle(int x, int y, int width, int height);

// Writes one line and flushes it; takes the object.
void host_write(JsonObject *line);

// Answers a command: the reply, or NULL once it has read a member it refused.
typedef JsonObject *(*HostAnswer)(HostCommand *command, const char *name, gpointer data);

// Reads commands from standard input on the main loop and writes each one's answer; calls
// `closed` when the input ends (the parent is gone).
void host_serve_standard_input(HostAnswer answer, GSourceFunc closed, gpointer data);
