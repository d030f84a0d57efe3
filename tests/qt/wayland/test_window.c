/* A plain window for the Wayland tests, something for the saver to cover or show through.
 *
 *   test_window [--inhibit-idle]   shows a grey window of 400x200 (larger than the title card),
 *                                  says "ready" once the compositor has it, and stays until
 *                                  killed; --inhibit-idle: it keeps the desktop from going idle
 *                                  too, as a video player does, with a zwp_idle_inhibitor_v1
 *
 * A compositor honours an idle inhibitor only while its surface is visible, and drops it with
 * the client's connection.
 */
#define _GNU_SOURCE
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include "client_tool.h"
#include "idle-inhibit-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

enum { width = 400, height = 200 };
/* The alpha byte is ff, so the window is opaque in the ARGB8888 buffer and hides what lies behind
   it. */
static const uint32_t grey = 0xff808080;

/* on_global fills these four during main's first roundtrip. One stays null when the compositor
   does not offer that interface, which main checks before using any of them. */
static struct wl_compositor* compositor;
static struct wl_shm* shm;
static struct xdg_wm_base* wm_base;
static struct zwp_idle_inhibit_manager_v1* inhibit_manager;
/* Set by on_surface_configure; main waits for it before it attaches a buffer. */
static int configured;

static void on_global(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    (void)data;
    (void)version;
    /* Each interface is bound at version 1, so the compositor sends only the events of that
       version and the short listeners below cover them. */
    if (strcmp(interface, wl_compositor_interface.name) == 0)
        compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 1);
    else if (strcmp(interface, wl_shm_interface.name) == 0)
        shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
    else if (strcmp(interface, xdg_wm_base_interface.name) == 0)
        wm_base = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
    else if (strcmp(interface, zwp_idle_inhibit_manager_v1_interface.name) == 0)
        inhibit_manager = wl_registry_bind(registry, name, &zwp_idle_inhibit_manager_v1_interface, 1);
}

static const struct wl_registry_listener registry_listener = { on_global, on_global_remove };

static void on_ping(void* data, struct xdg_wm_base* base, uint32_t serial)
{
    (void)data;
    /* A compositor may take a client that leaves pings unanswered for a hung one. */
    xdg_wm_base_pong(base, serial);
}

static const struct xdg_wm_base_listener wm_base_listener = { on_ping };

static void on_surface_configure(void* data, struct xdg_surface* surface, uint32_t serial)
{
    (void)data;
    /* xdg-shell wants the configure acknowledged before the commit that brings the first buffer.
       Main commits that buffer only after it sees the flag set here, which keeps the order. */
    xdg_surface_ack_configure(surface, serial);
    configured = 1;
}

static const struct xdg_surface_listener surface_listener = { on_surface_configure };

/* The suggested size is ignored, so the window stays at 400x200 whatever the compositor proposes. */
static void on_toplevel_configure(
    void* data, struct xdg_toplevel* toplevel, int32_t w, int32_t h, struct wl_array* states)
{
    (void)data;
    (void)toplevel;
    (void)w;
    (void)h;
    (void)states;
}

/* A request to close is ignored too, as the window has to stay until it is killed. */
static void on_toplevel_close(void* data, struct xdg_toplevel* toplevel)
{
    (void)data;
    (void)toplevel;
}

/* xdg_wm_base is bound at version 1: no later events come */
static const struct xdg_toplevel_listener toplevel_listener
    = { .configure = on_toplevel_configure, .close = on_toplevel_close };

/* One buffer of grey pixels in shared memory. */
static struct wl_buffer* grey_buffer(void)
{
    /* Four bytes a pixel: a row takes 1600 bytes and the whole buffer 320000. */
    const int stride = width * 4, size = stride * height;
    int fd = memfd_create("test_window", MFD_CLOEXEC);
    /* A new memfd is empty, and writing to mapped pages beyond its end would raise SIGBUS, so it
       gets its full size before the mapping. */
    if (fd < 0 || ftruncate(fd, size) < 0)
        return NULL;
    uint32_t* pixels = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED)
        return NULL;
    for (int i = 0; i < width * height; i++)
        pixels[i] = grey;
    /* The pixels live on in the memfd, which the compositor reaches through the descriptor, so
       this mapping is no longer needed. */
    munmap(pixels, size);
    struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    struct wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_ARGB8888);
    /* The buffer keeps the pool's memory alive after the pool object is gone, and libwayland has
       duplicated the descriptor for sending, so both can be released here. */
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

int main(int argc, char** argv)
{
    const int inhibit_idle = argc == 2 && strcmp(argv[1], "--inhibit-idle") == 0;
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "test_window: no Wayland compositor to connect to\n");
        return 2;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    /* When this returns, the globals have been announced and on_global has run for each of them. */
    wl_display_roundtrip(display);
    if (!compositor || !shm || !wm_base || (inhibit_idle && !inhibit_manager)) {
        fprintf(stderr, "test_window: the compositor lacks a shell, shared memory or idle inhibitors\n");
        return 2;
    }
    xdg_wm_base_add_listener(wm_base, &wm_base_listener, NULL);
    struct wl_surface* surface = wl_compositor_create_surface(compositor);
    struct xdg_surface* xdg_surface = xdg_wm_base_get_xdg_surface(wm_base, surface);
    xdg_surface_add_listener(xdg_surface, &surface_listener, NULL);
    struct xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdg_surface);
    xdg_toplevel_add_listener(toplevel, &toplevel_listener, NULL);
    xdg_toplevel_set_title(toplevel, "test window");
    /* This commit carries no buffer on purpose: it asks for the first configure, and attaching a
       buffer before that is a protocol error. */
    wl_surface_commit(surface);
    while (!configured)
        if (wl_display_dispatch(display) < 0)
            return 1;
    struct wl_buffer* buffer = grey_buffer();
    if (!buffer) {
        perror("test_window");
        return 1;
    }
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_commit(surface);
    if (inhibit_idle)
        zwp_idle_inhibit_manager_v1_create_inhibitor(inhibit_manager, surface);
    /* Waits until the compositor has handled the buffer, its commit and the inhibitor, so that
       "ready" does not come ahead of them. */
    wl_display_roundtrip(display);
    printf("ready\n");
    /* Output to a pipe is buffered in full, so without the flush a waiting test would not see the
       line. */
    fflush(stdout);
    while (wl_display_dispatch(display) >= 0) /* the compositor's pings */
        ;
    return 1;
}
