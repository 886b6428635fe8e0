// Starts a program on the X display named by DISPLAY and reports how long it takes, from the exec,
// to map its first top-level window and to show something in it: the first moment the window's
// picture is no longer one colour (an unpainted window shows the black root window; a painted but
// empty one, its background). The program is left running.
//
// Usage: trelvan-startup-probe program [argument...]
// Prints "<pid> <window id> <seconds to the window> <seconds to its first content>" on stdout;
// exits with 1 when the program ends or shows no content within 60 s.
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return result;
}

// The process id that a window states as its own (_NET_WM_PID), or -1.
long windowPid(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    long pid = -1;
    if (reply && xcb_get_property_value_length(reply) == 4)
        pid = long(*static_cast<uint32_t*>(xcb_get_property_value(reply)));
    free(reply);
    return pid;
}

// Whether the window's picture holds more than one colour; false when it cannot be read.
bool showsContent(xcb_connection_t* connection, xcb_window_t window) {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry) return false;
    xcb_get_image_reply_t* image =
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                          geometry->width, geometry->height, ~0u),
                            nullptr);
    free(geometry);
    if (!image) return false;
    // 24-bit colour comes as 32-bit pixels.
    const int length = xcb_get_image_data_length(image) / 4;
    const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
    bool content = false;
    for (int i = 1; i < length && !content; ++i)
        content = (pixels[i] & 0xFFFFFF) != (pixels[0] & 0xFFFFFF);
    free(image);
    return content;
}

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s program [argument...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t pidAtom = atom(connection, "_NET_WM_PID");
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so that the server is watching the root window before the program starts.
    if (xcb_generic_error_t* error = xcb_request_check(
            connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask))) {
        fprintf(stderr, "cannot watch the root window (error %d)\n", error->error_code);
        return 2;
    }

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        perror("fork");
        return 2;
    }
    if (child == 0) {
        close(xcb_get_file_descriptor(connection));
        // The probe's own output is its report: the program writes to the probe's error output.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(argv[1], argv + 1);
        perror(argv[1]);
        _exit(127);
    }

    const Clock::time_point deadline = start + std::chrono::seconds(60);
    xcb_window_t window = XCB_WINDOW_NONE;
    Clock::time_point mapped;
    while (Clock::now() < deadline && !xcb_connection_has_error(connection)) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const Clock::time_point now = Clock::now();
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            // A top-level window of the program (menus and tooltips bypass the window manager).
            if (window == XCB_WINDOW_NONE && (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                map->event == root && !map->override_redirect &&
                windowPid(connection, map->window, pidAtom) == child) {
                window = map->window;
                mapped = now;
            }
            free(event);
        }
        if (window != XCB_WINDOW_NONE && showsContent(connection, window)) {
            printf("%ld %u %.6f %.6f\n", long(child), window, seconds(start, mapped),
                   seconds(start, Clock::now()));
            return 0;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            fprintf(stderr, "%s ended before showing anything\n", argv[1]);
            return 1;
        }
        // Often enough to time a frame to the millisecond, seldom enough to leave the server to the
        // program.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    fprintf(stderr, "%s showed nothing\n", argv[1]);
    kill(child, SIGTERM);
    return 1;
}
