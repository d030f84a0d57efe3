/*
 * Listens to a Wayland compositor for outputs being powered up or down and passes each change to
 * the caller's report. Watch starts the registry listener, which binds the manager and the
 * outputs; the listeners on each output then record its name and mode. Those listeners are handed
 * the address of the State or of one Output, so both must stay where they are while their proxies
 * live. Reports are made from inside Watch and, after it, from inside Dispatch.
 */
#include "kwin_dpms.h"

#include "dpms-client-protocol.h"

#include <wayland-client.h>

#include <cstdint>
#include <cstring>
#include <list>

namespace zomka {

struct KwinDpms::State {
    struct Output {
        State* state = nullptr;
        std::uint32_t global = 0;
        wl_output* output = nullptr;
        org_kde_kwin_dpms* dpms = nullptr;
        std::string name;
        // Taken as lit until told otherwise, so a first mode of On matches and reports nothing,
        // while a first mode of Off is reported.
        bool lit = true;
    };

    wl_display* display = nullptr;
    Report report;
    wl_registry* registry = nullptr;
    org_kde_kwin_dpms_manager* manager = nullptr;
    std::list<Output> outputs; // the listeners hold their addresses

    ~State();
    void Follow(Output& output);
};

namespace {

using State = KwinDpms::State;
using Output = State::Output;

void OutputName(void* data, wl_output*, const char* name)
{
    // Copied, as libwayland's string lasts only for this call.
    static_cast<Output*>(data)->name = name;
}

// Events of no interest still need an empty handler: libwayland aborts on a null entry.
constexpr wl_output_listener OutputListener {
    .geometry = [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char*,
                    const char*, std::int32_t) {},
    .mode = [](void*, wl_output*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t) {},
    .done = [](void*, wl_output*) {},
    .scale = [](void*, wl_output*, std::int32_t) {},
    .name = OutputName,
    .description = [](void*, wl_output*, const char*) {},
};

// Each mode comes with a done; only a change is reported.
void Mode(void* data, org_kde_kwin_dpms*, std::uint32_t mode)
{
    auto* output = static_cast<Output*>(data);
    const bool lit = mode == ORG_KDE_KWIN_DPMS_MODE_ON;
    if (lit == output->lit)
        return;
    output->lit = lit;
    output->state->report(output->name, lit);
}

constexpr org_kde_kwin_dpms_listener DpmsListener {
    .supported = [](void*, org_kde_kwin_dpms*, std::uint32_t) {},
    .mode = Mode,
    .done = [](void*, org_kde_kwin_dpms*) {},
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    auto* state = static_cast<State*>(data);
    if (std::strcmp(interface, org_kde_kwin_dpms_manager_interface.name) == 0 && !state->manager) {
        state->manager = static_cast<org_kde_kwin_dpms_manager*>(
            wl_registry_bind(registry, name, &org_kde_kwin_dpms_manager_interface, 1));
        // Globals come in any order: outputs bound before the manager are caught up here, later
        // ones are followed as they are bound.
        for (Output& output : state->outputs)
            state->Follow(output);
    } else if (std::strcmp(interface, wl_output_interface.name) == 0 && version >= WL_OUTPUT_NAME_SINCE_VERSION) {
        // The name comes on binding, before any mode asked for after it.
        Output& output = state->outputs.emplace_back();
        output.state = state;
        output.global = name;
        output.output = static_cast<wl_output*>(
            wl_registry_bind(registry, name, &wl_output_interface, WL_OUTPUT_NAME_SINCE_VERSION));
        wl_output_add_listener(output.output, &OutputListener, &output);
        if (state->manager)
            state->Follow(output);
    }
}

// A dark output that goes is reported lit first: one of that name may come back.
void GlobalRemoved(void* data, wl_registry*, std::uint32_t name)
{
    // `name` is the registry's number for the global, not the output's name.
    auto* state = static_cast<State*>(data);
    state->outputs.remove_if([state, name](Output& output) {
        if (output.global != name)
            return false;
        if (!output.lit)
            state->report(output.name, true);
        if (output.dpms)
            org_kde_kwin_dpms_release(output.dpms);
        wl_output_release(output.output);
        return true;
    });
}

constexpr wl_registry_listener RegistryListener { Global, GlobalRemoved };

} // namespace

void State::Follow(Output& output)
{
    output.dpms = org_kde_kwin_dpms_manager_get(manager, output.output);
    org_kde_kwin_dpms_add_listener(output.dpms, &DpmsListener, &output);
}

// Also runs when Watch gives up halfway, so some members may still be null. The proxies go before
// the connection they belong to.
State::~State()
{
    for (Output& output : outputs) {
        if (output.dpms)
            org_kde_kwin_dpms_release(output.dpms);
        wl_output_release(output.output);
    }
    if (manager)
        org_kde_kwin_dpms_manager_destroy(manager);
    if (registry)
        wl_registry_destroy(registry);
    wl_display_disconnect(display);
}

// When this returns null, the State has already disconnected `display`, so the caller must not use
// it again.
std::unique_ptr<KwinDpms> KwinDpms::Watch(wl_display* display, Report report)
{
    // On the heap, so the address given to the listeners holds when ownership moves into the
    // KwinDpms.
    auto state = std::make_unique<State>();
    state->display = display;
    state->report = std::move(report);
    state->registry = wl_display_get_registry(display);
    wl_registry_add_listener(state->registry, &RegistryListener, state.get());
    // The globals, then the outputs' names and modes.
    if (wl_display_roundtrip(display) < 0 || !state->manager || wl_display_roundtrip(display) < 0)
        return nullptr;
    return std::unique_ptr<KwinDpms>(new KwinDpms(std::move(state)));
}

KwinDpms::KwinDpms(std::unique_ptr<State> state)
    : state_(std::move(state))
{
}

KwinDpms::~KwinDpms() = default;

int KwinDpms::fd() const
{
    return wl_display_get_fd(state_->display);
}

bool KwinDpms::Dispatch()
{
    // Blocks until an event comes if none is waiting.
    if (wl_display_dispatch(state_->display) < 0)
        return false;
    // Handlers may have made requests, such as binding a new output; unsent, they would wait in
    // the buffer until the next call.
    wl_display_flush(state_->display);
    return true;
}

} // namespace zomka
