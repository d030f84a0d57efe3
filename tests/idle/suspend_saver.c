/* Suspends the X server's screen saver as video players do
 * (XScreenSaverSuspend), prints "suspended", and holds it until its standard
 * input closes. */
#include <stdio.h>
#include <stdlib.h>
#include <xcb/screensaver.h>

int main(void)
{
    xcb_connection_t* connection = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(connection))
        return 1;
    xcb_screensaver_suspend(connection, 1);
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), NULL)); /* done once answered */
    puts("suspended");
    fflush(stdout);
    while (getchar() != EOF) { }
    return 0;
}
