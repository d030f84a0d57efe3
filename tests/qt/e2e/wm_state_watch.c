/* Watches the root window for the _NET_WM_STATE requests that clients send a
 * window manager, as a host watching the root (xsecurelock) receives them:
 * wm_state_watch prints "ready", then one line per request,
 * "WINDOW add|remove|toggle ATOM [ATOM]", until it is killed. */
#include <X11/Xlib.h>
#include <stdio.h>

int main(void)
{
    Display* display = XOpenDisplay(NULL);
    if (!display)
        return 2;
    const Window root = DefaultRootWindow(display);
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    XSelectInput(display, root, StructureNotifyMask);
    XSync(display, False);
    puts("ready");
    fflush(stdout);
    static const char* const actions[] = { "remove", "add", "toggle" };
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != ClientMessage || event.xclient.message_type != state)
            continue;
        const long action = event.xclient.data.l[0];
        printf("0x%lx %s", event.xclient.window, action >= 0 && action <= 2 ? actions[action] : "?");
        for (int i = 1; i <= 2; ++i) {
            if (!event.xclient.data.l[i])
                continue;
            char* name = XGetAtomName(display, (Atom)event.xclient.data.l[i]);
            printf(" %s", name ? name : "?");
            XFree(name);
        }
        putchar('\n');
        fflush(stdout);
    }
}
