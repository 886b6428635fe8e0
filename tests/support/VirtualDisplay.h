#pragma once

// An X server of the program's own (Xvfb) on the first free display, for what needs a real window
// system rather than Qt's offscreen one: the suites that hold keys or show the client's window, and
// bench/startup (through bench/startup_display.cpp).
#include <QByteArray>
#include <QtGlobal>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// The server runs for as long as the object lives, and never longer than the program: it ends with
// the program however the program ends (a crash, a sanitizer's abort, a kill), so that no server is
// left holding a display. Its output goes to a log of its own, shown only when it does not start.
// The root window is black, so that a window that has drawn nothing yet shows one colour. The
// server keeps what it was told when its last client leaves (no reset), so that the access a tool
// hands out (an untrusted client's cookie) holds for the client that comes after it.
class VirtualDisplay {
public:
    // A held key repeats after repeatDelayMs, then every repeatIntervalMs (Xvfb's own defaults).
    explicit VirtualDisplay(int repeatDelayMs = 660, int repeatIntervalMs = 40) {
        _log = memfd_create("xvfb-log", MFD_CLOEXEC);
        int fds[2];
        if (_log < 0 || pipe2(fds, O_CLOEXEC) != 0) return;
        // Made before the fork: the child of a program with threads may only make system calls.
        const std::string fd = std::to_string(fds[1]);
        const std::string delay = std::to_string(repeatDelayMs);
        const std::string interval = std::to_string(repeatIntervalMs);
        const pid_t parent = getpid();
        _pid = fork();
        if (_pid == 0) {
            // Ends when the parent does; a parent that has already ended could not say so, and then
            // the server does not start.
            if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
            dup2(_log, STDOUT_FILENO);
            dup2(_log, STDERR_FILENO);
            // The server writes its display number here; only this end outlives the exec.
            fcntl(fds[1], F_SETFD, 0);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-br",
                   "-nolisten", "tcp", "-noreset", "-ardelay", delay.c_str(), "-arinterval", interval.c_str(),
                   static_cast<char*>(nullptr));
            std::perror("Xvfb");
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number, then a line break, once it accepts connections; a
        // server that fails closes its end.
        QByteArray number;
        pollfd ready{fds[0], POLLIN, 0};
        while (_pid > 0 && !number.contains('\n')) {
            const int polled = poll(&ready, 1, 30000);
            if (polled < 0 && errno == EINTR) continue;
            char buffer[16];
            const ssize_t got = polled > 0 ? read(fds[0], buffer, sizeof buffer) : 0;
            if (got <= 0) break;
            number.append(buffer, got);
        }
        close(fds[0]);
        if (number.contains('\n')) _display = ":" + number.trimmed();
    }
    ~VirtualDisplay() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
        if (_log >= 0) close(_log);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when no server started.
    QByteArray display() const { return _display; }

    // Points the program, and the programs it starts, at this display, through Qt's X platform and
    // with no desktop session: given a display and no bus address, the D-Bus library would try to
    // start a session bus for it. False, with what the server said on the error output, when no
    // server started.
    bool use() const {
        if (_display.isEmpty()) {
            std::fputs("Xvfb did not start (the xvfb package provides it):\n", stderr);
            char said[4096];
            const ssize_t got = _log >= 0 ? pread(_log, said, sizeof said, 0) : 0;
            if (got > 0) std::fwrite(said, 1, std::size_t(got), stderr);
            return false;
        }
        qputenv("DISPLAY", _display);
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        return true;
    }

private:
    pid_t _pid = -1;
    int _log = -1;
    QByteArray _display;
};
