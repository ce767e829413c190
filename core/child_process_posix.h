// The platform's plumbing for a child the caller waits for: the signals
// while it runs, its start and how it ended.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "core/process.h"

namespace core::posix {

// SIGTERM and SIGHUP.
constexpr int kPassedOnSignalCount = 2;

// For as long as it lives, the caller is a program waiting for a child:
// SIGINT and SIGQUIT are ignored, and SIGTERM and SIGHUP, which end the
// caller, are passed on to the child first (see track).
class WhileChildRuns {
  public:
    WhileChildRuns();
    ~WhileChildRuns();  // restores the signals; ends with a signal that came
    WhileChildRuns(const WhileChildRuns&) = delete;
    WhileChildRuns& operator=(const WhileChildRuns&) = delete;

    // The child that an ending signal goes to; 0 when none runs.
    void track(pid_t child);
    // The attributes a child starts with: the keyboard signals back at their
    // defaults.
    const posix_spawnattr_t* attributes() const { return &attributes_; }

  private:
    posix_spawnattr_t attributes_;
    struct sigaction old_interrupt_ {};
    struct sigaction old_quit_ {};
    struct sigaction old_ending_[kPassedOnSignalCount]{};
};

// argv as posix_spawn takes it: pointers into the strings, then a null.
std::vector<char*> argument_pointers(const std::vector<std::string>& argv);
SpawnResult spawn_failure(int error);
// kOk when the child ended normally with code 0, else kEndedBadly; ending,
// when given, gets its code or signal.
SpawnResult wait_for(pid_t child, ProgramEnding* ending);

}  // namespace core::posix
