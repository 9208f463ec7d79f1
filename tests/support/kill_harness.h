#pragma once
// The kill tests' one round: a child process works for ever, writing one byte to `ackFd` each time a
// unit of work is reported done; after `acks` of them it is killed with SIGKILL, wherever it is.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace lumo::test {

struct KillRound {
    int acks = 0;    // acknowledgements read before the kill (fewer: the child stopped by itself)
    int status = 0;  // the child's wait status
};

inline KillRound KillAfterAcks(int acks, const std::function<void(int ackFd)>& workForever) {
    KillRound r;
    int fds[2];
    if (pipe(fds) != 0) return r;
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return r;
    }
    if (pid == 0) {
        close(fds[0]);
        workForever(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    char tick;
    while (r.acks < acks && read(fds[0], &tick, 1) == 1) ++r.acks;
    kill(pid, SIGKILL);
    waitpid(pid, &r.status, 0);
    close(fds[0]);
    return r;
}

}  // namespace lumo::test
