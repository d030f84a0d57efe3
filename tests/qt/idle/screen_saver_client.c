/* The X server's screen saver, as other clients see it:
 *   screen_saver_client suspend
 *       suspends it as video players do (XScreenSaverSuspend), prints
 *       "suspended", and holds it until its standard input closes
 *   screen_saver_client state
 *       prints its state and what it shows when on: "on external" (a client's
 *       window), "off blanked" (the server's blank), ... */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xcb/screensaver.h>

int main(int argc, char** argv)
{
    xcb_connection_t* connection = xcb_connect(NULL, NULL);
    if (argc != 2 || xcb_connection_has_error(connection))
        return 1;
    if (strcmp(argv[1], "suspend") == 0) {
        xcb_screensaver_suspend(connection, 1);
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), NULL)); /* done once answered */
        puts("suspended");
        fflush(stdout);
        while (getchar() != EOF) { }
        return 0;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_screensaver_query_info_reply_t* info
        = xcb_screensaver_query_info_reply(connection, xcb_screensaver_query_info(connection, root), NULL);
    if (!info)
        return 1;
    static const char* const states[] = { "off", "on", "cycle", "disabled" };
    static const char* const kinds[] = { "blanked", "internal", "external" };
    printf("%s %s\n", info->state < 4 ? states[info->state] : "?", info->kind < 3 ? kinds[info->kind] : "?");
    return 0;
}
