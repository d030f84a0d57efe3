/* KWin's DPMS, as a power manager drives it: dpms_client OUTPUT MODE
 *
 * OUTPUT is an output's name (Virtual-1); MODE is on, standby, suspend or off. Asks KWin to put
 * that output into the mode, then prints what KWin reports for every output, a line each:
 * "NAME supported|unsupported MODE" (MODE as a number, 0 on … 3 off). With "-" for OUTPUT it
 * only prints. The protocol is one of KWin's restricted ones: it is offered to any client when
 * KWin runs with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wayland-client.h>

#include "client_tool.h"
#include "dpms-client-protocol.h"

/* Fills one static table of outputs from Wayland callbacks, then changes and prints it from main.
   The registry callback binds the DPMS manager and gives each output it takes an entry, and the
   later callbacks write what they hear into the entry passed to them as data. Callbacks run only
   while main dispatches events, so each round trip must come before the code that reads its
   results. */
enum { max_outputs = 8 };

/* The listeners hold the entry's address, so an entry must stay where it is once they are added.
   Being static, it starts zeroed: until events arrive the name is empty and the output counts as
   unsupported, mode 0. */
struct output {
    struct wl_output* output;
    struct org_kde_kwin_dpms* dpms;
    char name[64];
    unsigned supported, mode;
};

static struct org_kde_kwin_dpms_manager* manager;
static struct output outputs[max_outputs];
static int output_count;

static void on_geometry(void* data, struct wl_output* o, int32_t x, int32_t y, int32_t w, int32_t h, int32_t subpixel,
    const char* make, const char* model, int32_t transform)
{
    (void)data, (void)o, (void)x, (void)y, (void)w, (void)h, (void)subpixel, (void)make, (void)model, (void)transform;
}
static void on_mode(void* data, struct wl_output* o, uint32_t flags, int32_t w, int32_t h, int32_t refresh)
{
    (void)data, (void)o, (void)flags, (void)w, (void)h, (void)refresh;
}
static void on_done(void* data, struct wl_output* o)
{
    (void)data, (void)o;
}
static void on_scale(void* data, struct wl_output* o, int32_t scale)
{
    (void)data, (void)o, (void)scale;
}
/* Copies the text, since the string is the event's own and does not outlive the callback. A name
   longer than 63 bytes is cut. */
static void on_name(void* data, struct wl_output* o, const char* name)
{
    (void)o;
    struct output* out = data;
    snprintf(out->name, sizeof out->name, "%s", name);
}
static void on_description(void* data, struct wl_output* o, const char* text)
{
    (void)data, (void)o, (void)text;
}

/* Filled by position, so the order must follow the protocol's events. The unused ones need
   handlers too: libwayland aborts on an event whose handler is null. */
static const struct wl_output_listener output_listener
    = { on_geometry, on_mode, on_done, on_scale, on_name, on_description };

static void on_supported(void* data, struct org_kde_kwin_dpms* dpms, uint32_t supported)
{
    (void)dpms;
    ((struct output*)data)->supported = supported;
}
static void on_dpms_mode(void* data, struct org_kde_kwin_dpms* dpms, uint32_t mode)
{
    (void)dpms;
    ((struct output*)data)->mode = mode;
}
static void on_dpms_done(void* data, struct org_kde_kwin_dpms* dpms)
{
    (void)data, (void)dpms;
}

static const struct org_kde_kwin_dpms_listener dpms_listener = { on_supported, on_dpms_mode, on_dpms_done };

static void on_global(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    (void)data;
    /* Globals may come in any order, so an output can precede the manager; main therefore makes
       the DPMS objects later. */
    if (strcmp(interface, org_kde_kwin_dpms_manager_interface.name) == 0)
        manager = wl_registry_bind(registry, name, &org_kde_kwin_dpms_manager_interface, 1);
    else if (strcmp(interface, wl_output_interface.name) == 0 && version >= 4 && output_count < max_outputs) {
        /* Version 4 is the first in which an output tells its name. Older ones, and any after the
           eighth, are left out. */
        struct output* out = &outputs[output_count++];
        out->output = wl_registry_bind(registry, name, &wl_output_interface, 4);
        wl_output_add_listener(out->output, &output_listener, out);
    }
}

static const struct wl_registry_listener registry_listener = { on_global, on_global_remove };

/* The index in the list is the protocol's number for the mode: "suspend" gives 2, an unknown word
   -1. */
static int mode_of(const char* name)
{
    static const char* const names[] = { "on", "standby", "suspend", "off" };
    for (int i = 0; i < 4; ++i) {
        if (strcmp(name, names[i]) == 0)
            return i;
    }
    return -1;
}

int main(int argc, char** argv)
{
    /* With "-" a third argument is still required, but any word will do. */
    if (argc != 3 || (strcmp(argv[1], "-") != 0 && mode_of(argv[2]) < 0)) {
        fprintf(stderr, "usage: dpms_client OUTPUT|- on|standby|suspend|off\n");
        return 2;
    }
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "dpms_client: no Wayland compositor to connect to\n");
        return 2;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    /* The first round trip brings the globals, and its callbacks send the binds; only the second
       can bring the events of the objects bound. */
    wl_display_roundtrip(display);
    wl_display_roundtrip(display); /* the outputs' names */
    if (!manager) {
        fprintf(stderr, "dpms_client: the compositor offers no %s\n", org_kde_kwin_dpms_manager_interface.name);
        return 2;
    }
    int found = strcmp(argv[1], "-") == 0;
    for (int i = 0; i < output_count; ++i) {
        /* Every output gets an object, not just the one to change, because the report covers them
           all. */
        outputs[i].dpms = org_kde_kwin_dpms_manager_get(manager, outputs[i].output);
        org_kde_kwin_dpms_add_listener(outputs[i].dpms, &dpms_listener, &outputs[i]);
        if (strcmp(outputs[i].name, argv[1]) == 0) {
            org_kde_kwin_dpms_set(outputs[i].dpms, mode_of(argv[2]));
            found = 1;
        }
    }
    if (!found) {
        fprintf(stderr, "dpms_client: no output %s\n", argv[1]);
        return 2;
    }
    /* the mode set is reported once KWin has applied it */
    wl_display_roundtrip(display);
    /* A mode change may be reported after the first reply. Nothing is dispatched during the pause;
       the round trip after it picks up what came meanwhile. */
    pause_ms(200);
    wl_display_roundtrip(display);
    for (int i = 0; i < output_count; ++i)
        printf("%s %s %u\n", outputs[i].name, outputs[i].supported ? "supported" : "unsupported", outputs[i].mode);
    wl_display_disconnect(display);
    /* Success does not mean the mode was reached; the caller must compare the printed number. */
    return 0;
}
