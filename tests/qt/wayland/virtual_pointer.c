/* A pointer for the Wayland tests, through the wlr virtual-pointer protocol.
 *
 *   virtual_pointer [-w MS] ACTION...    the actions in order, then exit
 *   virtual_pointer [-w MS]              one action a line from stdin, "ok" on stdout after each
 *
 * Actions: move DX DY | abs X Y W H | button left|right|middle | wheel N | sleep MS
 *
 * The device lives for the whole run. A new device gives the seat a pointer, and clients bind
 * their own wl_pointer only once they hear of it; events sent before then are lost. So the first
 * action waits MS milliseconds (-w, 300 by default) after the device is made, and so does the
 * end before the device goes. Each action is done when the compositor has handled it.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

#include "client_tool.h"
#include "virtual-pointer-v1-client-protocol.h"

static struct wl_display* display;
static struct wl_seat* seat;
static struct zwlr_virtual_pointer_manager_v1* manager;
static struct zwlr_virtual_pointer_v1* pointer;

static void on_global(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    (void)data;
    (void)version;
    if (!seat && strcmp(interface, wl_seat_interface.name) == 0)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
}

static const struct wl_registry_listener registry_listener = { on_global, on_global_remove };

static uint32_t now_ms(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

/* Runs the action in words[0..count); returns how many words it took, 0 when they make none. */
static int run_action(char** words, int count)
{
    const char* verb = words[0];
    if (strcmp(verb, "move") == 0 && count >= 3) {
        zwlr_virtual_pointer_v1_motion(
            pointer, now_ms(), wl_fixed_from_double(atof(words[1])), wl_fixed_from_double(atof(words[2])));
        zwlr_virtual_pointer_v1_frame(pointer);
        return 3;
    }
    if (strcmp(verb, "abs") == 0 && count >= 5) {
        zwlr_virtual_pointer_v1_motion_absolute(
            pointer, now_ms(), atoi(words[1]), atoi(words[2]), atoi(words[3]), atoi(words[4]));
        zwlr_virtual_pointer_v1_frame(pointer);
        return 5;
    }
    if (strcmp(verb, "button") == 0 && count >= 2 && button_code(words[1]) >= 0) {
        int code = button_code(words[1]);
        zwlr_virtual_pointer_v1_button(pointer, now_ms(), code, WL_POINTER_BUTTON_STATE_PRESSED);
        zwlr_virtual_pointer_v1_frame(pointer);
        zwlr_virtual_pointer_v1_button(pointer, now_ms(), code, WL_POINTER_BUTTON_STATE_RELEASED);
        zwlr_virtual_pointer_v1_frame(pointer);
        return 2;
    }
    if (strcmp(verb, "wheel") == 0 && count >= 2) {
        int clicks = atoi(words[1]);
        zwlr_virtual_pointer_v1_axis_source(pointer, WL_POINTER_AXIS_SOURCE_WHEEL);
        /* 15 is one wheel click in libinput's units, what a real mouse sends */
        zwlr_virtual_pointer_v1_axis_discrete(
            pointer, now_ms(), WL_POINTER_AXIS_VERTICAL_SCROLL, wl_fixed_from_int(15 * clicks), clicks);
        zwlr_virtual_pointer_v1_frame(pointer);
        return 2;
    }
    if (strcmp(verb, "sleep") == 0 && count >= 2) {
        pause_ms(atol(words[1]));
        return 2;
    }
    return 0;
}

static int run_words(char** words, int count)
{
    while (count > 0) {
        int used = run_action(words, count);
        if (used == 0) {
            fprintf(stderr, "virtual_pointer: cannot do '%s'\n", words[0]);
            return 0;
        }
        if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "virtual_pointer: the compositor closed the connection\n");
            return 0;
        }
        words += used;
        count -= used;
    }
    return 1;
}

static int run_stdin(void)
{
    char line[256];
    while (fgets(line, sizeof line, stdin)) {
        char* words[8];
        int count = 0;
        for (char* word = strtok(line, " \t\r\n"); word && count < 8; word = strtok(NULL, " \t\r\n"))
            words[count++] = word;
        if (count > 0 && !run_words(words, count))
            return 0;
        printf("ok\n");
        fflush(stdout);
    }
    return 1;
}

int main(int argc, char** argv)
{
    long settle_ms = 300;
    int first = 1;
    if (argc > 2 && strcmp(argv[1], "-w") == 0) {
        settle_ms = atol(argv[2]);
        first = 3;
    }
    display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "virtual_pointer: no Wayland compositor to connect to\n");
        return 2;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!manager) {
        fprintf(
            stderr, "virtual_pointer: the compositor offers no %s\n", zwlr_virtual_pointer_manager_v1_interface.name);
        return 2;
    }
    pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
    wl_display_roundtrip(display);
    pause_ms(settle_ms);

    int ok = first < argc ? run_words(argv + first, argc - first) : run_stdin();

    pause_ms(settle_ms);
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwlr_virtual_pointer_manager_v1_destroy(manager);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return ok ? 0 : 1;
}
