#pragma once

// An X server of the test's own (Xvfb) on the first free display, for the suites that need a real
// window system rather than Qt's offscreen one: tst_heldkeys holds keys there, tst_window shows the
// client's window there.
#include <QByteArray>
#include <QtGlobal>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// The server runs for as long as the object lives.
class VirtualDisplay {
public:
    // A held key repeats after repeatDelayMs, then every repeatIntervalMs (Xvfb's own defaults).
    explicit VirtualDisplay(int repeatDelayMs = 660, int repeatIntervalMs = 40) {
        int fds[2];
        if (pipe(fds) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const std::string delay = std::to_string(repeatDelayMs);
            const std::string interval = std::to_string(repeatIntervalMs);
            std::freopen("/dev/null", "w", stderr);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                   "tcp", "-ardelay", delay.c_str(), "-arinterval", interval.c_str(),
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number, then a line break, once it accepts connections; a
        // read end closed before the line break would make it fail.
        QByteArray number;
        char buffer[16];
        for (ssize_t read = 1; _pid > 0 && read > 0 && !number.contains('\n');) {
            read = ::read(fds[0], buffer, sizeof buffer);
            if (read > 0) number.append(buffer, read);
        }
        close(fds[0]);
        if (!number.trimmed().isEmpty()) _display = ":" + number.trimmed();
    }
    ~VirtualDisplay() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when no server started.
    QByteArray display() const { return _display; }

    // Points the application made next at this display, through Qt's X platform and with no desktop
    // session: given a display and no bus address, the D-Bus library would try to start a session
    // bus for it. False, said on the error output, when no server started.
    bool use() const {
        if (_display.isEmpty()) {
            std::fputs("Xvfb did not start: the test needs the xvfb package\n", stderr);
            return false;
        }
        qputenv("DISPLAY", _display);
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        return true;
    }

private:
    pid_t _pid = -1;
    QByteArray _display;
};
