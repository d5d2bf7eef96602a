// A child process under a file size limit (what `ulimit -f` sets in a
// shell), started without the shell: SIGXFSZ is at its default disposition
// in the child (the kernel's answer to a write past the limit then kills
// it), unless the code run there sets it otherwise, as the program does.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>

namespace ddz::test {

struct ChildOutcome {
  int status = -1;  // as waitpid gives it
  std::string said;  // the child's standard error
};

// Runs `body` in a forked child whose files may hold `bytes` at most; the
// child ends with `body`'s answer (or as `body` ends it: exec, a signal).
inline ChildOutcome RunUnderFileSizeLimit(rlim_t bytes, const std::function<int()>& body) {
  ChildOutcome outcome;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return outcome;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    ::dup2(pipeFds[1], STDERR_FILENO);
    ::close(pipeFds[1]);
    ::signal(SIGXFSZ, SIG_DFL);
    const struct rlimit limit {bytes, bytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(120);
    ::_exit(body());
  }
  ::close(pipeFds[1]);
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) outcome.said.append(buffer, static_cast<std::size_t>(n));
    if (n < 0 && errno != EINTR) break;
  }
  ::close(pipeFds[0]);
  if (child > 0) {
    while (::waitpid(child, &outcome.status, 0) < 0 && errno == EINTR) {
    }
  }
  return outcome;
}

// "exit 1", "killed by signal 25": the wait status as a test names it.
inline std::string DescribeWaitStatus(int status) {
  if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "wait status " + std::to_string(status);
}

}  // namespace ddz::test
