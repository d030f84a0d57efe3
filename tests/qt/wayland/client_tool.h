/* What the tests' small Wayland clients share: a registry that ignores
 * globals going away, a pause, the pointer buttons by name. */
#pragma once
#include <linux/input-event-codes.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

static void on_global_remove(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static inline void pause_ms(long ms)
{
    struct timespec pause = { ms / 1000, (ms % 1000) * 1000000L };
    nanosleep(&pause, NULL);
}

/* BTN_LEFT, BTN_RIGHT or BTN_MIDDLE for "left", "right", "middle"; -1 else. */
static inline int button_code(const char* name)
{
    if (strcmp(name, "left") == 0)
        return BTN_LEFT;
    if (strcmp(name, "right") == 0)
        return BTN_RIGHT;
    if (strcmp(name, "middle") == 0)
        return BTN_MIDDLE;
    return -1;
}
