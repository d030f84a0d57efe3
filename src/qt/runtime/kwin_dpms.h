#pragma once
// KWin's word on each output's power (org_kde_kwin_dpms): lit while its mode
// is On, dark in standby, suspend or off. Over a connection of its own to the
// compositor, so it needs no toolkit: the caller waits for fd() to be readable
// and calls Dispatch().
#include <functional>
#include <memory>
#include <string>

struct wl_display;

namespace zomka {

class KwinDpms {
public:
    // An output, by its name (wl_output's), and whether it is lit now; a
    // dark one that goes is reported lit as it goes.
    using Report = std::function<void(const std::string& output, bool lit)>;

    // Connected to `display` (taken over) with every output's mode known and
    // reported; nothing when the compositor has no DPMS to tell.
    static std::unique_ptr<KwinDpms> Watch(wl_display* display, Report report);
    ~KwinDpms();
    KwinDpms(const KwinDpms&) = delete;
    KwinDpms& operator=(const KwinDpms&) = delete;

    int fd() const;
    // Handles what came; false once the connection is gone.
    bool Dispatch();

    struct State;

private:
    explicit KwinDpms(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

} // namespace zomka
