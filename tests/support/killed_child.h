// Runs work in a forked child, over and over until it is killed with SIGKILL
// after the given delay, and waits for it: the way a test makes a process die
// at a random moment of what it is doing. Call inside ASSERT_NO_FATAL_FAILURE.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

template <typename Work>
void kill_child_during(useconds_t delay, Work work) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (unsigned round = 0;; ++round) work(round);
    }
    usleep(delay);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
}
