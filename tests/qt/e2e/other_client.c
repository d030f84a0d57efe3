/* Another X client for the saver to contend with:
 *   other_client grab keyboard|pointer [SECONDS]
 *       holds that grab (for SECONDS, or until killed); prints "grabbed"
 *   other_client cover X Y W H RRGGBB
 *       maps an override-redirect window of that colour; prints its id ("0x...")
 *   other_client input-only
 *       makes an input-only window and prints its id ("0x...")
 *   other_client record X Y W H
 *       maps a window that wants key and button presses; prints "ready",
 *       then "button N" or "key" for each press it receives
 * It ends with the X server, or when killed. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static Window map_window(Display* display, char** geometry, unsigned long colour, long events, Bool override)
{
    XSetWindowAttributes attributes = { 0 };
    attributes.background_pixel = colour;
    attributes.event_mask = events;
    attributes.override_redirect = override;
    Window window = XCreateWindow(display, DefaultRootWindow(display), atoi(geometry[0]), atoi(geometry[1]),
        (unsigned)atoi(geometry[2]), (unsigned)atoi(geometry[3]), 0, CopyFromParent, InputOutput, CopyFromParent,
        CWBackPixel | CWEventMask | CWOverrideRedirect, &attributes);
    XMapRaised(display, window);
    XSync(display, False);
    return window;
}

/* Reads the connection until the server goes: Xlib then ends the program. Waiting anywhere else
 * (in pause) would outlive the test's X server. */
static void wait_for_the_server(Display* display)
{
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

static void say(const char* line)
{
    puts(line);
    fflush(stdout);
}

int main(int argc, char** argv)
{
    Display* display = XOpenDisplay(NULL);
    if (!display || argc < 2)
        return 2;
    const Window root = DefaultRootWindow(display);
    if (strcmp(argv[1], "grab") == 0 && argc >= 3) {
        int status;
        if (strcmp(argv[2], "keyboard") == 0)
            status = XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
        else
            status = XGrabPointer(
                display, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
        if (status != GrabSuccess)
            return 1;
        XSync(display, False);
        say("grabbed");
        if (argc >= 4) {
            usleep((useconds_t)(atof(argv[3]) * 1e6));
            XUngrabKeyboard(display, CurrentTime);
            XUngrabPointer(display, CurrentTime);
            XSync(display, False);
            say("released");
        }
        wait_for_the_server(display);
    }
    if (strcmp(argv[1], "cover") == 0 && argc == 7) {
        printf("0x%lx\n", map_window(display, argv + 2, strtoul(argv[6], NULL, 16), 0, True));
        fflush(stdout);
        wait_for_the_server(display);
    }
    if (strcmp(argv[1], "input-only") == 0) {
        Window window = XCreateWindow(display, root, 0, 0, 100, 100, 0, 0, InputOnly, CopyFromParent, 0, NULL);
        XMapWindow(display, window);
        XSync(display, False);
        printf("0x%lx\n", window);
        fflush(stdout);
        wait_for_the_server(display);
    }
    if (strcmp(argv[1], "record") == 0 && argc == 6) {
        map_window(
            display, argv + 2, BlackPixel(display, DefaultScreen(display)), ButtonPressMask | KeyPressMask, True);
        say("ready");
        for (;;) {
            XEvent event;
            XNextEvent(display, &event);
            char line[32];
            if (event.type == ButtonPress) {
                snprintf(line, sizeof line, "button %u", event.xbutton.button);
                say(line);
            } else if (event.type == KeyPress) {
                say("key");
            }
        }
    }
    return 2;
}
