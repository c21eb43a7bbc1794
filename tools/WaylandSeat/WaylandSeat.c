// wayland-seat: a user's pointer and keyboard on a wlroots compositor (sway), for tests and
// by-hand sessions: a virtual pointer that moves and clicks, and a virtual keyboard that stays
// plugged in, so that a compositor without input devices (headless sway) gives windows the
// keyboard focus. One command per line on standard input, each answered "ok" once the
// compositor has it:
//   move X Y      the pointer to that point of the output layout
//   click X Y     moves there, then presses and releases the left button
//   scroll DY     the wheel by DY (positive: down)
// Arguments: --layout WIDTHxHEIGHT (the outputs' extent, 1280x800 by default).
#define _GNU_SOURCE
#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

struct seat {
    struct wl_seat *seat;
    struct zwlr_virtual_pointer_manager_v1 *pointers;
    struct zwp_virtual_keyboard_manager_v1 *keyboards;
};

static void global(void *data, struct wl_registry *registry, uint32_t name, const char *interface, uint32_t version) {
    struct seat *seat = data;
    (void)version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !seat->seat)
        seat->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        seat->pointers = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        seat->keyboards = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
}

static void global_remove(void *data, struct wl_registry *registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

// The default keymap, shared with the compositor through memory.
static int plug_keyboard(struct zwp_virtual_keyboard_v1 *keyboard) {
    struct xkb_context *context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    struct xkb_keymap *keymap = context ? xkb_keymap_new_from_names(context, NULL, XKB_KEYMAP_COMPILE_NO_FLAGS) : NULL;
    char *text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : NULL;
    int plugged = 0;
    if (text) {
        const size_t size = strlen(text) + 1;
        const int fd = memfd_create("wayland-seat-keymap", MFD_CLOEXEC);
        if (fd >= 0 && write(fd, text, size) == (ssize_t)size) {
            zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, (uint32_t)size);
            plugged = 1;
        }
        if (fd >= 0)
            close(fd);
        free(text);
    }
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return plugged;
}

int main(int argc, char **argv) {
    unsigned width = 1280, height = 800;
    for (int index = 1; index + 1 < argc; ++index)
        if (strcmp(argv[index], "--layout") == 0 && sscanf(argv[index + 1], "%ux%u", &width, &height) != 2)
            return 2;
    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "wayland-seat: no compositor\n");
        return 1;
    }
    struct seat seat = {0};
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, &seat);
    wl_display_roundtrip(display);
    if (!seat.pointers || !seat.keyboards || !seat.seat) {
        fprintf(stderr, "wayland-seat: the compositor offers no virtual pointer or keyboard\n");
        return 1;
    }
    struct zwlr_virtual_pointer_v1 *pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(seat.pointers, seat.seat);
    struct zwp_virtual_keyboard_v1 *keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(seat.keyboards, seat.seat);
    if (!plug_keyboard(keyboard)) {
        fprintf(stderr, "wayland-seat: no keymap\n");
        return 1;
    }
    wl_display_roundtrip(display);
    printf("ready\n");
    fflush(stdout);

    uint32_t time = 0;
    char line[256];
    while (fgets(line, sizeof line, stdin)) {
        int x = 0, y = 0;
        double delta = 0;
        if (sscanf(line, "move %d %d", &x, &y) == 2 || sscanf(line, "click %d %d", &x, &y) == 2) {
            zwlr_virtual_pointer_v1_motion_absolute(pointer, time += 10, (uint32_t)x, (uint32_t)y, width, height);
            zwlr_virtual_pointer_v1_frame(pointer);
            if (strncmp(line, "click", 5) == 0) {
                zwlr_virtual_pointer_v1_button(pointer, time += 10, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
                zwlr_virtual_pointer_v1_frame(pointer);
                zwlr_virtual_pointer_v1_button(pointer, time += 50, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
                zwlr_virtual_pointer_v1_frame(pointer);
            }
        } else if (sscanf(line, "scroll %lf", &delta) == 1) {
            zwlr_virtual_pointer_v1_axis(pointer, time += 10, WL_POINTER_AXIS_VERTICAL_SCROLL,
                                         wl_fixed_from_double(delta));
            zwlr_virtual_pointer_v1_frame(pointer);
        } else {
            printf("unknown command\n");
            fflush(stdout);
            continue;
        }
        if (wl_display_roundtrip(display) < 0)
            return 1;
        printf("ok\n");
        fflush(stdout);
    }
    wl_display_disconnect(display);
    return 0;
}
