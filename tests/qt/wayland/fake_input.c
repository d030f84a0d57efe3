/* Keys and a pointer for the KDE tests, through KWin's fake-input protocol.
 *
 *   fake_input     one action a line from stdin, "ok" on stdout after each
 *
 * Actions: key CODE (an evdev key code: 30 is a) | move DX DY | button left|right|middle |
 * wheel N | sleep MS
 *
 * KWin offers the protocol to any client when it runs with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1
 * (else only to programs whose desktop file asks for it). Its events come from one device of
 * KWin's own, which clients hear of with the first one: the caller warms it up with a key and
 * a move before the program under test starts. Each action is done when KWin has handled it.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wayland-client.h>

#include "client_tool.h"
#include "fake-input-client-protocol.h"

enum { released, pressed };

static struct wl_display* display;
static struct org_kde_kwin_fake_input* fake_input;

static void on_global(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    (void)data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        fake_input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4);
}

static const struct wl_registry_listener registry_listener = { on_global, on_global_remove };

/* Runs the action in words[0..count); false when they make none. */
static int run_action(char** words, int count)
{
    const char* verb = words[0];
    if (strcmp(verb, "key") == 0 && count == 2) {
        org_kde_kwin_fake_input_keyboard_key(fake_input, atoi(words[1]), pressed);
        org_kde_kwin_fake_input_keyboard_key(fake_input, atoi(words[1]), released);
    } else if (strcmp(verb, "move") == 0 && count == 3) {
        org_kde_kwin_fake_input_pointer_motion(
            fake_input, wl_fixed_from_double(atof(words[1])), wl_fixed_from_double(atof(words[2])));
    } else if (strcmp(verb, "button") == 0 && count == 2 && button_code(words[1]) >= 0) {
        org_kde_kwin_fake_input_button(fake_input, button_code(words[1]), pressed);
        org_kde_kwin_fake_input_button(fake_input, button_code(words[1]), released);
    } else if (strcmp(verb, "wheel") == 0 && count == 2) {
        /* 15 is one wheel click in libinput's units, what a real mouse sends */
        org_kde_kwin_fake_input_axis(
            fake_input, WL_POINTER_AXIS_VERTICAL_SCROLL, wl_fixed_from_int(15 * atoi(words[1])));
    } else if (strcmp(verb, "sleep") == 0 && count == 2) {
        pause_ms(atol(words[1]));
    } else {
        return 0;
    }
    return 1;
}

int main(void)
{
    display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "fake_input: no Wayland compositor to connect to\n");
        return 2;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!fake_input) {
        fprintf(
            stderr, "fake_input: the compositor offers no %s of version 4\n", org_kde_kwin_fake_input_interface.name);
        return 2;
    }
    org_kde_kwin_fake_input_authenticate(fake_input, "zomka1 tests", "to type keys and move the pointer");

    char line[256];
    while (fgets(line, sizeof line, stdin)) {
        char* words[4];
        int count = 0;
        for (char* word = strtok(line, " \t\r\n"); word && count < 4; word = strtok(NULL, " \t\r\n"))
            words[count++] = word;
        if (count == 0)
            continue;
        if (!run_action(words, count)) {
            fprintf(stderr, "fake_input: cannot do '%s'\n", words[0]);
            return 1;
        }
        if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "fake_input: the compositor closed the connection\n");
            return 1;
        }
        printf("ok\n");
        fflush(stdout);
    }
    org_kde_kwin_fake_input_destroy(fake_input);
    wl_display_disconnect(display);
    return 0;
}
