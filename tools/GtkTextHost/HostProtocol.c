#include "HostProtocol.h"

#include <stdio.h>
#include <string.h>

enum {
    host_integer_limit = 1000000
};

static void host_refuse(HostCommand *command, char *why) {
    if (command->refusal)
        g_free(why);
    else
        command->refusal = why;
}

// The member, or NULL with the refusal set when it is absent or null.
static JsonNode *host_member(HostCommand *command, const char *key) {
    JsonNode *node = json_object_get_member(command->object, key);
    if (!node)
        host_refuse(command, g_strdup_printf("Key not found at \"%s\": missing key \"%s\"", key, key));
    else if (JSON_NODE_HOLDS_NULL(node))
        host_refuse(command, g_strdup_printf("Value not found at \"%s\": expected a value but found null", key));
    else
        return node;
    return NULL;
}

const char *host_command_string(HostCommand *command, const char *key, const char *fallback) {
    JsonNode *present = json_object_get_member(command->object, key);
    if (fallback && (!present || JSON_NODE_HOLDS_NULL(present)))
        return fallback;
    JsonNode *node = host_member(command, key);
    if (!node)
        return "";
    if (json_node_get_value_type(node) != G_TYPE_STRING) {
        host_refuse(command, g_strdup_printf("Type mismatch at \"%s\": expected a string", key));
        return "";
    }
    return json_node_get_string(node);
}

int host_command_integer(HostCommand *command, const char *key) {
    JsonNode *node = host_member(command, key);
    if (!node)
        return 0;
    if (json_node_get_value_type(node) != G_TYPE_INT64) {
        host_refuse(command, g_strdup_printf("Type mismatch at \"%s\": expected an integer", key));
        return 0;
    }
    const gint64 number = json_node_get_int(node);
    if (number < -host_integer_limit || number > host_integer_limit) {
        host_refuse(command, g_strdup_printf("Data corrupted at \"%s\": expected an integer from %d to %d", key,
                                             -host_integer_limit, host_integer_limit));
        return 0;
    }
    return (int)number;
}

gboolean host_command_refused(const HostCommand *command) { return command->refusal != NULL; }

JsonObject *host_reply_ok(void) {
    JsonObject *reply = json_object_new();
    json_object_set_boolean_member(reply, "ok", TRUE);
    return reply;
}

JsonObject *host_reply_refusal(const char *format, ...) {
    va_list arguments;
    va_start(arguments, format);
    char *why = g_strdup_vprintf(format, arguments);
    va_end(arguments);
    JsonObject *reply = json_object_new();
    json_object_set_string_member(reply, "error", why);
    g_free(why);
    return reply;
}

JsonArray *host_rectangle(int x, int y, int width, int height) {
    JsonArray *rectangle = json_array_sized_new(4);
    json_array_add_int_element(rectangle, x);
    json_array_add_int_element(rectangle, y);
    json_array_add_int_element(rectangle, width);
    json_array_add_int_element(rectangle, height);
    return rectangle;
}

void host_write(JsonObject *line) {
    JsonNode *root = json_node_init_object(json_node_alloc(), line);
    char *text = json_to_string(root, FALSE);
    fputs(text, stdout);
    fputc('\n', stdout);
    fflush(stdout);
    g_free(text);
    json_node_unref(root);
    json_object_unref(line);
}

static JsonObject *host_answer_line(const char *line, HostAnswer answer, gpointer data) {
    JsonParser *parser = json_parser_new();
    GError *error = NULL;
    JsonObject *reply;
    if (!json_parser_load_from_data(parser, line, -1, &error)) {
        reply = host_reply_refusal("not valid JSON: %s", error->message);
        g_error_free(error);
    } else if (!JSON_NODE_HOLDS_OBJECT(json_parser_get_root(parser))) {
        reply = host_reply_refusal("Type mismatch: expected an object");
    } else {
        HostCommand command = {json_node_get_object(json_parser_get_root(parser)), NULL};
        const char *name = host_command_string(&command, "command", NULL);
        reply = host_command_refused(&command) ? NULL : answer(&command, name, data);
        if (command.refusal) {
            if (reply)
                json_object_unref(reply);
            reply = host_reply_refusal("%s", command.refusal);
            g_free(command.refusal);
        }
    }
    g_object_unref(parser);
    return reply;
}

typedef struct {
    HostAnswer answer;
    GSourceFunc closed;
    gpointer data;
} HostInput;

// Answers every whole line that has come in; partial lines wait for the rest.
static gboolean host_read_input(GIOChannel *channel, GIOCondition condition, gpointer data) {
    (void)condition;
    const HostInput *input = data;
    while (TRUE) {
        char *line = NULL;
        const GIOStatus status = g_io_channel_read_line(channel, &line, NULL, NULL, NULL);
        if (status == G_IO_STATUS_AGAIN)
            return G_SOURCE_CONTINUE;
        if (status != G_IO_STATUS_NORMAL) {  // the parent is gone
            g_free(line);
            input->closed(input->data);
            return G_SOURCE_REMOVE;
        }
        g_strstrip(line);
        if (*line)
            host_write(host_answer_line(line, input->answer, input->data));
        g_free(line);
    }
}

void host_serve_standard_input(HostAnswer answer, GSourceFunc closed, gpointer data) {
    HostInput *input = g_new(HostInput, 1);
    *input = (HostInput){answer, closed, data};
    GIOChannel *channel = g_io_channel_unix_new(fileno(stdin));
    g_io_channel_set_encoding(channel, NULL, NULL);
    g_io_channel_set_flags(channel, G_IO_FLAG_NONBLOCK, NULL);
    g_io_add_watch_full(channel, G_PRIORITY_DEFAULT, G_IO_IN | G_IO_HUP | G_IO_ERR, host_read_input, input, g_free);
    g_io_channel_unref(channel);
}
