// Starts a program, measures the time from its exec until its main window is mapped, closes the
// window as a window manager would, and reports the program's peak resident memory.
//
//   map_timer [--settle-ms N] [--timeout-ms N] [--caption TEXT] PROGRAM [ARGUMENT...]
//
// Prints one line, "map_ms=<milliseconds> maxrss_kb=<kilobytes> cpu_ms=<milliseconds> exit=<exit
// code>", and exits 0 when the window appeared (with the caption TEXT, when one is given) and the
// program ended by itself after the close request.
//
// The clock starts just before fork. The window counts as mapped when the X server reports
// MapNotify for a top-level window (a child of the root window that is not override-redirect;
// no window manager runs, so the program's own window is the root's child). The event arrives over
// our X connection as soon as the server has mapped the window, with no polling, so the figure is
// exact to one wake-up of this process, well under a millisecond. The peak resident memory is the
// program's ru_maxrss from wait4: the largest it grew during start-up, its first frames (the
// settle time after mapping), and its exit. The processor time (user and system, the whole run)
// is given beside it: unlike the time to map, another load on the machine hardly changes it.
#include <xcb/xcb.h>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "map_timer: %s\n", what);
    std::exit(2);
}

xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
    auto cookie = xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(x, cookie, nullptr);
    if (!reply) Fail("cannot intern an atom");
    xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// Waits for the first top-level window to be mapped; returns it, or 0 at the deadline or when
// the program has ended first.
xcb_window_t WaitForMap(xcb_connection_t* x, xcb_window_t root, pid_t child, double deadline) {
    pollfd pfd{xcb_get_file_descriptor(x), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            xcb_window_t mapped = 0;
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (map->event == root && !map->override_redirect) mapped = map->window;
            }
            std::free(event);
            if (mapped) return mapped;
        }
        if (xcb_connection_has_error(x)) Fail("lost the X connection");
        double left = deadline - NowMs();
        if (left <= 0) return 0;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "map_timer: the program ended before its window was mapped\n");
            return 0;
        }
        // Wake up now and then to notice a program that died without a window.
        poll(&pfd, 1, left < 50 ? static_cast<int>(left) + 1 : 50);
    }
}

// The window's caption as a window manager shows it: _NET_WM_NAME (UTF-8), else WM_NAME.
std::string Caption(xcb_connection_t* x, xcb_window_t window) {
    for (const char* name : {"_NET_WM_NAME", "WM_NAME"}) {
        auto cookie =
            xcb_get_property(x, 0, window, Atom(x, name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(x, cookie, nullptr);
        if (!reply) continue;
        const int length = xcb_get_property_value_length(reply);
        std::string caption(static_cast<const char*>(xcb_get_property_value(reply)),
                            static_cast<std::size_t>(length > 0 ? length : 0));
        std::free(reply);
        if (!caption.empty()) return caption;
    }
    return {};
}

void RequestClose(xcb_connection_t* x, xcb_window_t window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom(x, "WM_PROTOCOLS");
    message.data.data32[0] = Atom(x, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // An empty event mask sends the message to the client that created the window.
    xcb_send_event(x, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(x);
}

}  // namespace

int main(int argc, char** argv) {
    int settleMs = 500;
    int timeoutMs = 20000;
    const char* caption = nullptr;
    int arg = 1;
    for (; arg + 1 < argc && argv[arg][0] == '-'; arg += 2) {
        if (std::strcmp(argv[arg], "--settle-ms") == 0)
            settleMs = std::atoi(argv[arg + 1]);
        else if (std::strcmp(argv[arg], "--timeout-ms") == 0)
            timeoutMs = std::atoi(argv[arg + 1]);
        else if (std::strcmp(argv[arg], "--caption") == 0)
            caption = argv[arg + 1];
        else
            break;
    }
    if (arg >= argc || argv[arg][0] == '-') {
        std::fprintf(stderr,
                     "usage: map_timer [--settle-ms N] [--timeout-ms N] [--caption TEXT] "
                     "PROGRAM [ARG...]\n");
        return 2;
    }

    int screenNumber = 0;
    xcb_connection_t* x = xcb_connect(nullptr, &screenNumber);
    if (int error = xcb_connection_has_error(x)) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "map_timer: cannot open the display %s (xcb error %d)\n",
                     display ? display : "(unset)", error);
        return 75;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    xcb_window_t root = screens.data->root;

    // Hear of every window mapped on the root before the program can map one.
    uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t selected =
        xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t* error = xcb_request_check(x, selected)) {
        std::free(error);
        Fail("cannot watch the root window");
    }

    const double start = NowMs();
    pid_t child = fork();
    if (child < 0) Fail("cannot fork");
    if (child == 0) {
        close(xcb_get_file_descriptor(x));
        execvp(argv[arg], argv + arg);
        std::fprintf(stderr, "map_timer: cannot start %s: %s\n", argv[arg], std::strerror(errno));
        _exit(127);
    }

    xcb_window_t window = WaitForMap(x, root, child, start + timeoutMs);
    const double mapped = NowMs();
    if (!window) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        Fail("no window was mapped");
    }

    // Let the program draw its first frames, so that their memory counts as well.
    usleep(static_cast<useconds_t>(settleMs) * 1000);
    const std::string shown = Caption(x, window);
    RequestClose(x, window);

    int status = 0;
    rusage usage{};
    const double closeDeadline = NowMs() + timeoutMs;
    for (;;) {
        pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child) break;
        if (done < 0) Fail("lost the program");
        if (NowMs() > closeDeadline) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            Fail("the program did not end after the close request");
        }
        usleep(1000);
    }
    xcb_disconnect(x);

    const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const double cpuMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    std::printf("map_ms=%.2f maxrss_kb=%ld cpu_ms=%.1f exit=%d\n", mapped - start, usage.ru_maxrss,
                cpuMs, exitCode);
    if (caption && shown != caption) {
        std::fprintf(stderr, "map_timer: the window is captioned \"%s\", expected \"%s\"\n",
                     shown.c_str(), caption);
        return 1;
    }
    return exitCode == 0 ? 0 : 1;
}
