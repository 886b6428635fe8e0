// Runs a command on an X server of its own (tests/support/VirtualDisplay.h), which ends with it:
// bench/startup runs itself under it. Exits with the command's status.
//
// Usage: trelvan-startup-display command [argument...]
#include "support/VirtualDisplay.h"

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s command [argument...]\n", argv[0]);
        return 2;
    }
    const VirtualDisplay display;
    if (!display.use()) return 2;
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return 2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
