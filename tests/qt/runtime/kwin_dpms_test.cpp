// KwinDpms against a compositor of the test's own: outputs with names and
// KWin's DPMS manager, on a thread of its own, over a socket pair.
#include "qt/runtime/kwin_dpms.h"

#include "dpms-server-protocol.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <wayland-client.h>
#include <wayland-server.h>

#include <atomic>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zomka {
namespace {

using Reports = std::vector<std::pair<std::string, bool>>;

// Plays the compositor on its own thread. Once that thread runs, libwayland's server state and
// outputs_ are touched only under mutex_: the thread holds it while it dispatches, the test's
// calls while they change outputs. The request handlers below run inside that dispatch, so they
// must not lock it again.
class FakeKwin {
public:
    explicit FakeKwin(bool dpms = true)
        : display_(wl_display_create())
    {
        if (dpms)
            wl_global_create(display_, &org_kde_kwin_dpms_manager_interface, 1, this, BindManager);
        int fds[2];
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds);
        // The server side takes over this end and closes it with the client; the other end is left
        // for the client's connection.
        wl_client_create(display_, fds[0]);
        clientFd_ = fds[1];
        // Started last, when the display and client exist, so the set-up above needs no lock.
        thread_ = std::thread([this] {
            wl_event_loop* loop = wl_display_get_event_loop(display_);
            pollfd requests { wl_event_loop_get_fd(loop), POLLIN, 0 };
            while (!stop_) {
                // Waits without the lock, so the test can change outputs meanwhile. The 10 ms
                // limit bounds how long stop_ goes unseen and how long events queued by AddOutput
                // or RemoveOutput wait for the flush below.
                poll(&requests, 1, 10);
                std::lock_guard hold(mutex_);
                // A timeout of 0 keeps this from blocking while the lock is held.
                wl_event_loop_dispatch(loop, 0);
                wl_display_flush_clients(display_);
            }
        });
    }

    ~FakeKwin()
    {
        stop_ = true;
        // After the join nothing else uses the display, so the rest needs no lock. Destroying the
        // clients runs the dpms resources' destructors, which still reach into outputs_.
        thread_.join();
        wl_display_destroy_clients(display_);
        wl_display_destroy(display_);
    }

    int clientFd() const { return clientFd_; }

    void AddOutput(const std::string& name, std::uint32_t mode = ORG_KDE_KWIN_DPMS_MODE_ON)
    {
        std::lock_guard hold(mutex_);
        Output& output = outputs_.emplace_back(Output { name, mode, nullptr, {} });
        output.global = wl_global_create(display_, &wl_output_interface, 4, &output, BindOutput);
    }

    // Withdraws the global but keeps the Output in the list, since resources already bound still
    // point to it.
    void RemoveOutput(const std::string& name)
    {
        std::lock_guard hold(mutex_);
        for (Output& output : outputs_) {
            if (output.name == name)
                wl_global_remove(output.global);
        }
    }

    // As KWin does when a power manager sets it.
    void SetMode(const std::string& name, std::uint32_t mode)
    {
        std::lock_guard hold(mutex_);
        for (Output& output : outputs_) {
            if (output.name != name)
                continue;
            // Kept as well as sent: a dpms object made later gets its first mode from here.
            output.mode = mode;
            for (wl_resource* dpms : output.dpms) {
                org_kde_kwin_dpms_send_mode(dpms, mode);
                org_kde_kwin_dpms_send_done(dpms);
            }
        }
        wl_display_flush_clients(display_);
    }

private:
    struct Output {
        std::string name;
        std::uint32_t mode;
        wl_global* global = nullptr;
        std::list<wl_resource*> dpms;
    };

    // Serves the release requests; destroying the resource also runs its destructor, if it has
    // one.
    static void Destroy(wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }

    static void BindOutput(wl_client* client, void* data, std::uint32_t version, std::uint32_t id)
    {
        static const struct wl_output_interface implementation = { .release = Destroy };
        wl_resource* resource = wl_resource_create(client, &wl_output_interface, static_cast<int>(version), id);
        // The Output travels as user data, from which Get finds the output a client asks about.
        wl_resource_set_implementation(resource, &implementation, data, nullptr);
        wl_output_send_name(resource, static_cast<Output*>(data)->name.c_str());
        wl_output_send_done(resource);
    }

    // Tells the present mode at once, which is how a client learns of an output that was dark
    // before it connected.
    static void Get(wl_client* client, wl_resource*, std::uint32_t id, wl_resource* outputResource)
    {
        static const struct org_kde_kwin_dpms_interface implementation = {
            .set = [](wl_client*, wl_resource*, std::uint32_t) {},
            .release = Destroy,
        };
        auto* output = static_cast<Output*>(wl_resource_get_user_data(outputResource));
        wl_resource* dpms = wl_resource_create(client, &org_kde_kwin_dpms_interface, 1, id);
        output->dpms.push_back(dpms);
        // However the resource ends, by release or with its client, it leaves the list, so SetMode
        // never sends to a freed one.
        wl_resource_set_implementation(dpms, &implementation, output,
            [](wl_resource* gone) { static_cast<Output*>(wl_resource_get_user_data(gone))->dpms.remove(gone); });
        org_kde_kwin_dpms_send_supported(dpms, 1);
        org_kde_kwin_dpms_send_mode(dpms, output->mode);
        org_kde_kwin_dpms_send_done(dpms);
    }

    static void BindManager(wl_client* client, void* data, std::uint32_t, std::uint32_t id)
    {
        static const struct org_kde_kwin_dpms_manager_interface implementation = { .get = Get };
        wl_resource* manager = wl_resource_create(client, &org_kde_kwin_dpms_manager_interface, 1, id);
        wl_resource_set_implementation(manager, &implementation, data, nullptr);
    }

    wl_display* display_;
    std::list<Output> outputs_; // the globals hold their addresses
    std::mutex mutex_;
    std::thread thread_;
    std::atomic<bool> stop_ = false;
    int clientFd_ = -1;
};

// The callback keeps a reference to reports, which must outlive the watch.
std::unique_ptr<KwinDpms> WatchOf(FakeKwin& kwin, Reports& reports)
{
    return KwinDpms::Watch(wl_display_connect_to_fd(kwin.clientFd()),
        [&reports](const std::string& output, bool lit) { reports.emplace_back(output, lit); });
}

// What comes within a while, handled as a caller's event loop would.
void Handle(KwinDpms& dpms)
{
    pollfd readable { dpms.fd(), POLLIN, 0 };
    // Ends after 200 ms of silence, many turns of the server's 10 ms loop, so a step expected to
    // report nothing is really waited for. A failed assertion leaves only this function, not the
    // test.
    while (poll(&readable, 1, 200) > 0)
        ASSERT_TRUE(dpms.Dispatch());
}

TEST(KwinDpms, ReportsOutputsDarkAlreadyAtTheStart)
{
    FakeKwin kwin;
    kwin.AddOutput("Virtual-0");
    kwin.AddOutput("Virtual-1", ORG_KDE_KWIN_DPMS_MODE_OFF);
    Reports reports;
    // The watch is gone after this line, so the report must have come during Watch itself. The lit
    // Virtual-0 gives none.
    ASSERT_TRUE(WatchOf(kwin, reports));
    EXPECT_EQ(reports, (Reports { { "Virtual-1", false } }));
}

TEST(KwinDpms, ReportsEachOutputGoingDarkAndLitOnItsOwn)
{
    FakeKwin kwin;
    kwin.AddOutput("Virtual-0");
    kwin.AddOutput("Virtual-1");
    Reports reports;
    // Declared after kwin and reports, so it is destroyed before them.
    const auto dpms = WatchOf(kwin, reports);
    ASSERT_TRUE(dpms);
    struct Step {
        const char* output;
        std::uint32_t mode;
        Reports expected; // what that step adds
    };
    // The steps build on each other: Virtual-0 goes dark at standby, so suspend adds nothing, and
    // only its return to on reports again.
    const Step steps[] = {
        { "Virtual-1", ORG_KDE_KWIN_DPMS_MODE_OFF, { { "Virtual-1", false } } },
        { "Virtual-0", ORG_KDE_KWIN_DPMS_MODE_STANDBY, { { "Virtual-0", false } } },
        { "Virtual-0", ORG_KDE_KWIN_DPMS_MODE_SUSPEND, {} }, // dark still
        { "Virtual-1", ORG_KDE_KWIN_DPMS_MODE_ON, { { "Virtual-1", true } } },
        { "Virtual-1", ORG_KDE_KWIN_DPMS_MODE_ON, {} },
        { "Virtual-0", ORG_KDE_KWIN_DPMS_MODE_ON, { { "Virtual-0", true } } },
    };
    for (const Step& step : steps) {
        reports.clear();
        kwin.SetMode(step.output, step.mode);
        Handle(*dpms);
        EXPECT_EQ(reports, step.expected) << step.output << " mode " << step.mode;
    }
}

TEST(KwinDpms, FollowsOutputsThatComeAndGo)
{
    FakeKwin kwin;
    kwin.AddOutput("Virtual-0");
    Reports reports;
    const auto dpms = WatchOf(kwin, reports);
    ASSERT_TRUE(dpms);
    kwin.AddOutput("Virtual-2");
    // Lets the watch take up the new output while it is lit, so that the next step arrives as a
    // change and not as a first state.
    Handle(*dpms);
    kwin.SetMode("Virtual-2", ORG_KDE_KWIN_DPMS_MODE_OFF);
    Handle(*dpms);
    EXPECT_EQ(reports, (Reports { { "Virtual-2", false } }));
    kwin.RemoveOutput("Virtual-2");
    Handle(*dpms);
    kwin.SetMode("Virtual-0", ORG_KDE_KWIN_DPMS_MODE_OFF);
    Handle(*dpms);
    // Removing the dark Virtual-2 reports it lit, so no output stays dark after it has gone;
    // Virtual-0 is still followed afterwards.
    EXPECT_EQ(reports, (Reports { { "Virtual-2", false }, { "Virtual-2", true }, { "Virtual-0", false } }));
}

TEST(KwinDpms, NothingToWatchWithoutKwinsDpms)
{
    // The output is still offered, so it is the absent manager alone that makes Watch return null.
    FakeKwin kwin(false);
    kwin.AddOutput("HEADLESS-1");
    Reports reports;
    EXPECT_FALSE(WatchOf(kwin, reports));
}

} // namespace
} // namespace zomka
