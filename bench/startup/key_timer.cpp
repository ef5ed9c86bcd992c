// Starts a program, waits for its main window, then types into its focused field as a keyboard
// does (the XTest extension) and measures each keystroke to the pixels: the time from the key's
// press until the X server reports a change (the Damage extension) of the pixels of one area of
// the window, the result field, which follows what was typed. Closes the window afterwards, as a
// window manager would.
//
//   key_timer [--keys N] [--settle-ms N] --client W,H --area X,Y,W,H PROGRAM [ARGUMENT...]
//
// --client: the size of the window's client area, which Wine maps with the menu bar above it, at
// the bottom right of the mapped window; --area: the result field within that client area. The
// keys: "6", then "1" and Backspace in turn (the field goes 6, 61, 6, 61, ...), each waited for
// and followed by 60 ms of quiet. Prints one line, "key_ms=<median> key_min_ms=<fastest>
// keys=<N> exit=<exit code>", and exits 0 when every key reached the area's pixels and the
// program ended by itself after the close request.
#include <X11/keysym.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "key_timer: %s\n", what);
    std::exit(2);
}

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

bool Parse(const char* text, int* values, int count) {
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        values[i] = static_cast<int>(std::strtol(text, &end, 10));
        if (end == text || (i + 1 < count && *end != ',')) return false;
        text = end + 1;
    }
    return true;
}

xcb_keycode_t KeycodeOf(xcb_connection_t* x, xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(x);
    const auto first = setup->min_keycode;
    const auto count = static_cast<uint8_t>(setup->max_keycode - first + 1);
    auto* reply =
        xcb_get_keyboard_mapping_reply(x, xcb_get_keyboard_mapping(x, first, count), nullptr);
    if (!reply) Fail("cannot read the keyboard mapping");
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
    const int perCode = reply->keysyms_per_keycode;
    xcb_keycode_t found = 0;
    for (int code = 0; code < count && !found; ++code) {
        for (int i = 0; i < perCode; ++i) {
            if (syms[code * perCode + i] == keysym) {
                found = static_cast<xcb_keycode_t>(first + code);
                break;
            }
        }
    }
    std::free(reply);
    if (!found) Fail("a key is not on the keyboard");
    return found;
}

// Waits for events until `deadline`; returns the top-level window mapped (for MapNotify) or
// whether a damage event touched `area` (in window coordinates).
xcb_window_t Next(xcb_connection_t* x, xcb_window_t root, uint8_t damageEvent, const Area* area,
                  double deadline) {
    pollfd pfd{xcb_get_file_descriptor(x), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            xcb_window_t hit = 0;
            const uint8_t type = event->response_type & 0x7f;
            if (!area && type == XCB_MAP_NOTIFY) {
                auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (map->event == root && !map->override_redirect) hit = map->window;
            } else if (area && type == damageEvent) {
                auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                const xcb_rectangle_t& r = damage->area;
                if (r.x < area->x + area->width && r.x + r.width > area->x &&
                    r.y < area->y + area->height && r.y + r.height > area->y) {
                    hit = 1;
                }
            }
            std::free(event);
            if (hit) return hit;
        }
        if (xcb_connection_has_error(x)) Fail("lost the X connection");
        const double left = deadline - NowMs();
        if (left <= 0) return 0;
        poll(&pfd, 1, static_cast<int>(left) + 1);
    }
}

void Key(xcb_connection_t* x, xcb_window_t root, xcb_keycode_t code) {
    xcb_test_fake_input(x, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_test_fake_input(x, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_flush(x);
}

void RequestClose(xcb_connection_t* x, xcb_window_t window) {
    auto atom = [x](const char* name) {
        auto* reply = xcb_intern_atom_reply(
            x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        if (!reply) Fail("cannot intern an atom");
        const xcb_atom_t value = reply->atom;
        std::free(reply);
        return value;
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(x, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(x);
}

}  // namespace

int main(int argc, char** argv) {
    int keys = 41, settleMs = 1500;
    int client[2] = {0, 0};
    Area area;
    int arg = 1;
    for (; arg + 1 < argc && argv[arg][0] == '-'; arg += 2) {
        const char* value = argv[arg + 1];
        bool ok = true;
        if (std::strcmp(argv[arg], "--keys") == 0) {
            keys = std::atoi(value);
        } else if (std::strcmp(argv[arg], "--settle-ms") == 0) {
            settleMs = std::atoi(value);
        } else if (std::strcmp(argv[arg], "--client") == 0) {
            ok = Parse(value, client, 2);
        } else if (std::strcmp(argv[arg], "--area") == 0) {
            ok = Parse(value, &area.x, 4);
        } else {
            break;
        }
        if (!ok) Fail("a size is not W,H or X,Y,W,H");
    }
    if (arg >= argc || argv[arg][0] == '-' || client[0] <= 0 || area.width <= 0 || keys < 1) {
        std::fprintf(stderr,
                     "usage: key_timer [--keys N] [--settle-ms N] --client W,H "
                     "--area X,Y,W,H PROGRAM [ARG...]\n");
        return 2;
    }

    int screenNumber = 0;
    xcb_connection_t* x = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(x)) Fail("cannot open the display");
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_query_extension_reply_t* damageExtension = xcb_get_extension_data(x, &xcb_damage_id);
    const xcb_query_extension_reply_t* testExtension = xcb_get_extension_data(x, &xcb_test_id);
    if (!damageExtension || !damageExtension->present || !testExtension ||
        !testExtension->present) {
        Fail("the X server has no Damage or no XTest extension");
    }
    std::free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    const auto damageEvent = static_cast<uint8_t>(damageExtension->first_event + XCB_DAMAGE_NOTIFY);
    const xcb_keycode_t six = KeycodeOf(x, XK_6), one = KeycodeOf(x, XK_1),
                        backspace = KeycodeOf(x, XK_BackSpace);

    uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);
    const pid_t child = fork();
    if (child < 0) Fail("cannot fork");
    if (child == 0) {
        close(xcb_get_file_descriptor(x));
        execvp(argv[arg], argv + arg);
        _exit(127);
    }
    // The main window is the first one mapped that holds the client area (decybel maps the
    // application window of its taskbar button first, of no size).
    const double mapDeadline = NowMs() + 20000;
    xcb_window_t window = 0;
    while (!window) {
        const xcb_window_t mapped = Next(x, root, 0, nullptr, mapDeadline);
        if (!mapped) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            Fail("no window was mapped");
        }
        auto* geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, mapped), nullptr);
        if (!geometry) continue;
        if (geometry->width >= client[0] && geometry->height >= client[1]) {
            window = mapped;
            // The result field in the window's coordinates: the client area at its bottom right.
            area.x += geometry->width - client[0];
            area.y += geometry->height - client[1];
        }
        std::free(geometry);
    }
    // Let the program activate and draw itself; then the keyboard goes to its window.
    usleep(static_cast<useconds_t>(settleMs) * 1000);
    xcb_set_input_focus(x, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    const xcb_damage_damage_t damage = xcb_generate_id(x);
    xcb_damage_create(x, damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(x);
    usleep(200 * 1000);
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) std::free(event);

    std::vector<double> times;
    for (int i = 0; i < keys; ++i) {
        const xcb_keycode_t code = i == 0 ? six : (i % 2 ? one : backspace);
        const double pressed = NowMs();
        Key(x, root, code);
        if (!Next(x, root, damageEvent, &area, pressed + 5000)) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            Fail("a key changed nothing in the area within 5 s");
        }
        times.push_back(NowMs() - pressed);
        // Quiet until the next key: the rest of this key's drawing, not timed.
        while (Next(x, root, damageEvent, &area, NowMs() + 60)) {
        }
    }
    xcb_damage_destroy(x, damage);
    RequestClose(x, window);
    int status = 0;
    const double closeDeadline = NowMs() + 20000;
    while (waitpid(child, &status, WNOHANG) != child) {
        if (NowMs() > closeDeadline) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            Fail("the program did not end after the close request");
        }
        usleep(1000);
    }
    xcb_disconnect(x);
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("key_ms=%.3f key_min_ms=%.3f keys=%zu exit=%d\n", median, times.front(), n,
                exitCode);
    return exitCode == 0 ? 0 : 1;
}
