#pragma once
// Runs `work` in a forked child that is killed (Files::KillAtStep) just before its n-th file-system
// step. True when the kill landed, false when the work finished first.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/core/Files.h"

inline bool KilledAtStep(int n, const std::function<void()>& work) {
    pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "cannot fork";
        return false;
    }
    if (child == 0) {
        Files::KillAtStep(n);
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    bool killed = WIFEXITED(status) && WEXITSTATUS(status) == Files::kKilledExitCode;
    if (!killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        ADD_FAILURE() << "the child ended otherwise, status " << status;
    return killed;
}
