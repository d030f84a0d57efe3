/* A stand-in for a screen-saver host: host_window W H [X Y] makes a black
 * window of W x H at (X, Y), the screen's top-left corner unless given, prints its id as XScreenSaver writes it
 * ("0x..."), then obeys one command per line on stdin: size W H   resize the window unmap, map hide the window, show it
 * again events     print what other clients selected: "host MASK" for the window, then "child MASK" for each of its
 * children (hexadecimal) destroy    destroy the window and end It wants button presses on its window itself, as a real
 * host may: X lets only one client select those, so a saver that tried would fail. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <string.h>

static long others_mask(Display* display, Window window, long ours)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return -1;
    return attributes.all_event_masks & ~ours;
}

int main(int argc, char** argv)
{
    unsigned width = 320, height = 240;
    int x = 0, y = 0;
    if (argc < 3 || sscanf(argv[1], "%u", &width) != 1 || sscanf(argv[2], "%u", &height) != 1
        || (argc == 5 && (sscanf(argv[3], "%d", &x) != 1 || sscanf(argv[4], "%d", &y) != 1)))
        return 2;
    Display* display = XOpenDisplay(NULL);
    if (!display)
        return 2;
    const long ours = ButtonPressMask | ExposureMask;
    XSetWindowAttributes attributes = { 0 };
    attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
    attributes.event_mask = ours;
    attributes.override_redirect = True;
    Window window = XCreateWindow(display, DefaultRootWindow(display), x, y, width, height, 0, CopyFromParent,
        InputOutput, CopyFromParent, CWBackPixel | CWEventMask | CWOverrideRedirect, &attributes);
    XMapWindow(display, window);
    XSync(display, False);
    printf("0x%lx\n", window);
    fflush(stdout);

    char line[128];
    while (fgets(line, sizeof line, stdin)) {
        if (sscanf(line, "size %u %u", &width, &height) == 2) {
            XResizeWindow(display, window, width, height);
        } else if (strncmp(line, "unmap", 5) == 0) {
            XUnmapWindow(display, window);
        } else if (strncmp(line, "map", 3) == 0) {
            XMapWindow(display, window);
        } else if (strncmp(line, "events", 6) == 0) {
            Window root, parent, *children = NULL;
            unsigned count = 0;
            printf("host %lx\n", others_mask(display, window, ours));
            if (XQueryTree(display, window, &root, &parent, &children, &count)) {
                for (unsigned i = 0; i < count; ++i)
                    printf("child %lx\n", others_mask(display, children[i], 0));
                XFree(children);
            }
        } else if (strncmp(line, "destroy", 7) == 0) {
            XDestroyWindow(display, window);
            XSync(display, False);
            puts("destroyed");
            break;
        }
        XSync(display, False);
        puts("done");
        fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}
