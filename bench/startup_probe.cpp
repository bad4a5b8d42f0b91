// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program and watches the X server for its window: when it is
// mapped, when it is first drawn into, how often it is drawn and configured
// before it settles, and its peak resident memory once settled. Prints one
// JSON object on standard output; the program's own output goes to standard
// error. The program is started exactly as a user would start it.
//
// Usage: bench_startup_probe [--settle-ms N] [--timeout-ms N] program [argument...]
//
// The window is the first one mapped whose _NET_WM_PID is the child's. Its
// first paint is the first XDamage report on it after the map: Qt sets no
// background on its windows, so only the program's own drawing damages them.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_map>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

// The defaults hold when no option is given. `command` points into main's argv, whose closing null
// pointer also ends the list that execvp takes in spawn.
struct Options {
    int settleMs = 300;
    int timeoutMs = 15000;
    char** command = nullptr;
};

// Times are milliseconds from just before the fork. An empty optional means the event was not seen
// and is printed as null. The configure and paint figures start counting once the target window is
// known.
struct Result {
    std::optional<double> mapMs;
    std::optional<double> paintMs;
    double lastPaintMs = 0;
    double lastConfigureMs = 0;
    double settledMs = 0;
    int paints = 0;
    int configures = 0;
    // Both stay -1 if the run failed or the figure could not be read from /proc.
    long vmHwmKib = -1;
    long vmRssKib = -1;
    std::array<std::uint32_t, 4> frame {}; // left, right, top, bottom
    std::array<std::uint32_t, 2> client {};
    std::array<std::int32_t, 2> origin {}; // the client's top-left on the root window
    std::optional<double> extentsMs; // first _NET_FRAME_EXTENTS set on the window
    std::string configureLog; // x,y,w,h and whether the window manager sent it (synthetic)
};

[[noreturn]] void usage()
{
    std::fputs("usage: bench_startup_probe [--settle-ms N] [--timeout-ms N] program [argument...]\n", stderr);
    std::exit(2);
}

// Parsing stops at the first argument that is not one of ours, so the program's own options pass
// through untouched. With `--settle-ms 500 app --x`, the loop takes 500 as the value, breaks at
// index 3, and `command` becomes app, --x, null.
Options parseOptions(int argc, char** argv)
{
    Options options;
    int index = 1;
    for (; index < argc; ++index) {
        const std::string_view argument = argv[index];
        // An option given last has no value to take, fails this test and falls through to usage()
        // below.
        if ((argument == "--settle-ms" || argument == "--timeout-ms") && index + 1 < argc) {
            (argument == "--settle-ms" ? options.settleMs : options.timeoutMs) = std::atoi(argv[++index]);
        } else if (argument == "--") {
            // Steps over the "--" itself, so what follows is started even if its name begins with
            // dashes.
            ++index;
            break;
        } else if (argument.starts_with("--")) {
            usage();
        } else {
            break;
        }
    }
    if (index >= argc)
        usage();
    options.command = argv + index;
    return options;
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A blocking round trip. The 0 asks the server to create the atom if it does not exist yet, so a
// name that no program has used still gives an atom that later events can be compared with. A
// failed request gives XCB_ATOM_NONE.
xcb_atom_t internAtom(xcb_connection_t* connection, std::string_view name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// Up to `count` CARDINALs of a window property; fewer if it is shorter or missing.
template <std::size_t count>
std::size_t readCardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
    std::array<std::uint32_t, count>& values)
{
    // The length is asked for in 32-bit units, so `count` is the number of values. Events that
    // arrive while waiting for the reply stay in xcb's queue for the main loop.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_CARDINAL, 0, count), nullptr);
    std::size_t read = 0;
    // A missing property has format 0, and one of another type comes back with no value, so both
    // read as 0 values. The length is in bytes: four frame extents are 16 bytes, and 16 / 4 gives
    // 4. Elements of `values` past the returned number keep what the caller put there.
    if (reply && reply->format == 32) {
        read = std::min<std::size_t>(
            count, static_cast<std::size_t>(xcb_get_property_value_length(reply)) / 4);
        std::memcpy(values.data(), xcb_get_property_value(reply), read * 4);
    }
    std::free(reply);
    return read;
}

// Finds a line such as `VmHWM:    51200 kB` and returns 51200: strtol skips the blanks and stops
// before the unit. The colon test keeps a field from matching a longer name that starts the same
// way. Returns -1 if the file or the field is missing, as for a process that has already ended.
long statusKib(pid_t pid, std::string_view field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    }
    return -1;
}

// Returns -1 if the fork fails. A failed exec is not reported here: the child ends with status
// 127, and the main loop sees it as a program that exited.
pid_t spawn(char** command)
{
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(command[0], command);
        std::perror(command[0]);
        // _exit rather than exit, so that the child does not run the exit handlers or flush the
        // stdio buffers it copied from the probe.
        _exit(127);
    }
    return pid;
}

// Leaves the child to be reaped later, with its resource use.
bool hasExited(pid_t pid)
{
    // Zeroed because waitid also returns 0 under WNOHANG when the child is still running; si_pid
    // then stays 0, which is what tells the two cases apart.
    siginfo_t info {};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0
        && info.si_pid == pid;
}

// SIGTERM, then SIGKILL if it lingers; returns the child's resource use.
rusage terminate(pid_t pid, bool& exitedEarly)
{
    rusage usage {};
    int status = 0;
    // This call both asks and reaps: if the child had already ended, its usage is collected here
    // and the pid must not be signalled afterwards, since it may be reused.
    exitedEarly = wait4(pid, &status, WNOHANG, &usage) == pid;
    if (exitedEarly)
        return usage;
    kill(pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    // Checks about every 2 ms for up to two seconds, so a program that closes promptly does not
    // hold up the probe.
    while (Clock::now() < deadline) {
        if (wait4(pid, &status, WNOHANG, &usage) == pid)
            return usage;
        usleep(2000);
    }
    kill(pid, SIGKILL);
    // May block without a deadline, because SIGKILL cannot be caught or ignored.
    wait4(pid, &status, 0, &usage);
    return usage;
}

// For example, 1 s and 250000 µs give 1000 + 250 = 1250 ms.
double milliseconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

// An empty `error` means success. The text goes between the quotes unescaped, so messages set in
// main must contain no quotes or backslashes. `configureLog` already holds comma-separated JSON
// arrays and needs just the outer brackets.
void printJson(const Result& result, const rusage& usage, std::string_view error)
{
    const auto optionalMs = [](const std::optional<double>& value) {
        return value ? std::to_string(*value) : std::string("null");
    };
    std::printf(
        "{\"ok\": %s, \"error\": \"%.*s\", \"map_ms\": %s, \"paint_ms\": %s, \"last_paint_ms\": %.3f, "
        "\"last_configure_ms\": %.3f, \"settled_ms\": %.3f, \"paints\": %d, \"configures\": %d, "
        "\"vmhwm_kib\": %ld, \"vmrss_kib\": %ld, \"maxrss_kib\": %ld, \"cpu_user_ms\": %.3f, "
        "\"cpu_sys_ms\": %.3f, \"client\": [%u, %u], \"frame\": [%u, %u, %u, %u], \"origin\": [%d, %d], "
        "\"extents_ms\": %s, \"configure_log\": [%s]}\n",
        error.empty() ? "true" : "false", static_cast<int>(error.size()), error.data(),
        optionalMs(result.mapMs).c_str(), optionalMs(result.paintMs).c_str(), result.lastPaintMs,
        result.lastConfigureMs, result.settledMs, result.paints, result.configures, result.vmHwmKib,
        result.vmRssKib, usage.ru_maxrss, milliseconds(usage.ru_utime), milliseconds(usage.ru_stime),
        result.client[0], result.client[1], result.frame[0], result.frame[1], result.frame[2],
        result.frame[3], result.origin[0], result.origin[1], optionalMs(result.extentsMs).c_str(),
        result.configureLog.c_str());
}

} // namespace

// Selects events on the root window, starts the child, then loops over X events until the window
// has been painted and stays quiet, or the run fails. Figures that need a living process and
// window are read before terminate ends the child. Exit status is 0 for a good run, 1 for a failed
// one, still with its JSON, and 2 when the probe could not start measuring, with no JSON.
int main(int argc, char** argv)
{
    const Options options = parseOptions(argc, argv);

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns a connection object even on failure, so the error has to be asked for.
    if (xcb_connection_has_error(connection)) {
        std::fputs("bench_startup_probe: cannot connect to the X server\n", stderr);
        return 2;
    }
    // The child must not inherit our connection.
    fcntl(xcb_get_file_descriptor(connection), F_SETFD, FD_CLOEXEC);

    // This reply belongs to the connection's cache and must not be freed, unlike the other replies
    // here.
    const xcb_query_extension_reply_t* damageExtension = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damageExtension || !damageExtension->present) {
        std::fputs("bench_startup_probe: the X server has no DAMAGE extension\n", stderr);
        return 2;
    }
    // The DAMAGE extension requires the version exchange before its other requests; the answer
    // itself is not needed.
    std::free(
        xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
    // The server assigns extension event numbers at run time, so this is no compile-time constant
    // and the event loop compares types with an if chain instead of a switch.
    const std::uint8_t damageNotify = damageExtension->first_event + XCB_DAMAGE_NOTIFY;

    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t netWmPid = internAtom(connection, "_NET_WM_PID");
    const xcb_atom_t netFrameExtents = internAtom(connection, "_NET_FRAME_EXTENTS");

    // Top-level windows show up as children of the root when they are created.
    const std::uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootEvents);
    // The answer does not matter, the wait does: once it arrives, the server has handled the event
    // selection above, so no window the child creates can slip past it.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    // Taken before the fork, so the times include process creation, exec and loading.
    const Clock::time_point start = Clock::now();
    const pid_t child = spawn(options.command);
    if (child < 0) {
        std::perror("fork");
        return 2;
    }

    Result result;
    std::string error;
    // The keys also serve as the set of windows already being watched.
    std::unordered_map<xcb_window_t, xcb_damage_damage_t> damages;
    // Kept for every watched window, because the extents may be set before the window is
    // recognised as the target; the target's entry is looked up at the end.
    std::unordered_map<xcb_window_t, double> extentsSet;
    xcb_window_t target = XCB_WINDOW_NONE;
    // Restarted by the target's map, configure and paint events; settling is measured from here.
    Clock::time_point lastActivity = start;
    const int pollFd = xcb_get_file_descriptor(connection);

    for (;;) {
        const Clock::time_point now = Clock::now();
        const double elapsed = millisecondsBetween(start, now);
        // A window that was never painted cannot settle. With the default of 300 ms and a last
        // paint at 420 ms, the first pass at 720 ms or later ends the loop, so `settledMs`
        // includes the quiet time while `lastPaintMs` does not.
        if (result.paintMs && millisecondsBetween(lastActivity, now) >= options.settleMs) {
            result.settledMs = elapsed;
            break;
        }
        if (elapsed >= options.timeoutMs) {
            error = result.mapMs ? "no paint before the timeout" : "no window before the timeout";
            break;
        }
        // Does not reap the child, so terminate can still collect its resource use.
        if (hasExited(child)) {
            error = "the program exited";
            break;
        }
        pollfd descriptor {pollFd, POLLIN, 0};
        const int waitMs = result.paintMs ? options.settleMs : 20; // also notices an early exit
        poll(&descriptor, 1, waitMs);
        if (xcb_connection_has_error(connection)) {
            error = "lost the X connection";
            break;
        }
        // Drained until empty: waiting for a reply can move events from the socket into xcb's
        // queue, where poll on the descriptor would not see them.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const Clock::time_point received = Clock::now();
            // The top bit marks an event sent by another client and is not part of the type; the
            // configure branch reads it separately. Errors from unchecked requests, such as for a
            // window already destroyed, arrive with type 0, match no branch and are just freed.
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                // Which program owns a new window is not known yet, so every child of the root is
                // watched, window manager frames included; the pid is compared once the window is
                // mapped.
                if (created->parent == root && !damages.contains(created->window)) {
                    // Watched from creation: its map and first drawing happen after reparenting.
                    const std::uint32_t windowEvents
                        = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
                    xcb_change_window_attributes(
                        connection, created->window, XCB_CW_EVENT_MASK, &windowEvents);
                    const xcb_damage_damage_t damage = xcb_generate_id(connection);
                    // At this level the server reports when the damage goes from empty to
                    // non-empty, then stays silent until it is subtracted. `paints` therefore
                    // counts reports, not single drawing calls.
                    xcb_damage_create(connection, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    damages.emplace(created->window, damage);
                    // Mapped before our selection took effect: its MapNotify went by unseen.
                    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                        connection, xcb_get_window_attributes(connection, created->window), nullptr);
                    const bool mappedAlready = attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
                    std::free(attributes);
                    std::array<std::uint32_t, 1> pid {};
                    if (mappedAlready && target == XCB_WINDOW_NONE
                        && readCardinals(connection, created->window, netWmPid, pid) == 1
                        && static_cast<pid_t>(pid[0]) == child) {
                        target = created->window;
                        // The true moment of mapping went unseen, so the current time stands in
                        // for it and can be somewhat late.
                        result.mapMs = millisecondsBetween(start, Clock::now());
                        lastActivity = Clock::now();
                    }
                }
            } else if (type == XCB_MAP_NOTIFY) {
                const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
                // The selection on the root reports the same map a second time, with `event` set
                // to the root; this test keeps the copy sent to the window itself. Once a target
                // is chosen, later windows of the child are ignored.
                if (target == XCB_WINDOW_NONE && mapped->event == mapped->window
                    && damages.contains(mapped->window)) {
                    std::array<std::uint32_t, 1> pid {};
                    if (readCardinals(connection, mapped->window, netWmPid, pid) == 1
                        && static_cast<pid_t>(pid[0]) == child) {
                        target = mapped->window;
                        result.mapMs = millisecondsBetween(start, received);
                        lastActivity = received;
                    }
                }
            } else if (type == XCB_PROPERTY_NOTIFY) {
                const auto* changed = reinterpret_cast<xcb_property_notify_event_t*>(event);
                // Deletions are skipped, and later changes do not replace the first time.
                if (changed->atom == netFrameExtents && changed->state == XCB_PROPERTY_NEW_VALUE
                    && !extentsSet.contains(changed->window))
                    extentsSet.emplace(changed->window, millisecondsBetween(start, received));
            } else if (type == XCB_CONFIGURE_NOTIFY) {
                const auto* configured = reinterpret_cast<xcb_configure_notify_event_t*>(event);
                // As with maps, the copy delivered through the root is dropped, so one change
                // counts once.
                if (target != XCB_WINDOW_NONE && configured->window == target
                    && configured->event == target) {
                    ++result.configures;
                    if (!result.configureLog.empty())
                        result.configureLog += ", ";
                    // One entry looks like `[100, 50, 516, 325, true]`. By X convention, a window
                    // manager's synthetic event gives x and y relative to the root, while a real
                    // one gives them relative to the parent, which may be a frame.
                    result.configureLog += "[" + std::to_string(configured->x) + ", "
                        + std::to_string(configured->y) + ", " + std::to_string(configured->width) + ", "
                        + std::to_string(configured->height) + ", "
                        + ((event->response_type & 0x80) ? "true" : "false") + "]";
                    result.lastConfigureMs = millisecondsBetween(start, received);
                    lastActivity = received;
                }
            } else if (type == damageNotify) {
                const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                // Done for every watched window, before the target test: damage left over from
                // before the map would otherwise keep the first paint after it from being
                // reported.
                xcb_damage_subtract(connection, damaged->damage, XCB_NONE, XCB_NONE); // re-arms the report
                // Polling for events does not send buffered requests, so without this the
                // re-arming could sit unsent while the loop waits.
                xcb_flush(connection);
                if (target != XCB_WINDOW_NONE && damaged->drawable == target) {
                    const double at = millisecondsBetween(start, received);
                    if (!result.paintMs)
                        result.paintMs = at;
                    ++result.paints;
                    result.lastPaintMs = at;
                    lastActivity = received;
                }
            }
            std::free(event);
        }
    }

    // Must come before terminate, because an ended process has no memory figures and its windows
    // are gone. Whatever cannot be read keeps its default, such as a frame of four zeros under a
    // window manager that sets no extents.
    if (error.empty()) {
        result.vmHwmKib = statusKib(child, "VmHWM");
        result.vmRssKib = statusKib(child, "VmRSS");
        readCardinals(connection, target, netFrameExtents, result.frame);
        if (const auto found = extentsSet.find(target); found != extentsSet.end())
            result.extentsMs = found->second;
        if (xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
                connection, xcb_translate_coordinates(connection, target, root, 0, 0), nullptr)) {
            result.origin = {origin->dst_x, origin->dst_y};
            std::free(origin);
        }
        if (xcb_get_geometry_reply_t* geometry
            = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, target), nullptr)) {
            result.client = {geometry->width, geometry->height};
            std::free(geometry);
        }
    }
    bool exitedEarly = false;
    const rusage usage = terminate(child, exitedEarly);
    // The child may have ended after the loop's last check, while the figures above were being
    // read, so the run counts as failed. An earlier error is kept, as it names the first cause.
    if (exitedEarly && error.empty())
        error = "the program exited";
    xcb_disconnect(connection);
    printJson(result, usage, error);
    return error.empty() ? 0 : 1;
}
