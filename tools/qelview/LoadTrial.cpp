/*
 * Runs this same program again with --check-loads and turns its exit status and output into one
 * string. The output is collected in a temporary file rather than a pipe, so the child cannot
 * stall on a full pipe while the parent waits.
 */
#include "LoadTrial.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <memory>

extern char** environ;

std::string tryLoading(const std::string& worldPath) {
  // Both of the child's streams go to one file, in the order written.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> output(std::tmpfile(), std::fclose);
  if (!output) return std::string("qelview: no temporary file: ") + std::strerror(errno) + "\n";
  const int fd = fileno(output.get());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fd, 1);
  posix_spawn_file_actions_adddup2(&actions, fd, 2);
  const char* arguments[] = {"qelview", "--check-loads", worldPath.c_str(), nullptr};
  pid_t child = 0;
  // posix_spawn returns its error number, which is why strerror gets the result and not errno.
  const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr,
                                  const_cast<char**>(arguments), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
    return std::string("qelview: cannot start a trial load: ") + std::strerror(spawned) + "\n";
  int status = 0;
  // A signal can interrupt the wait; only then is it tried again.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";

  std::string said;
  std::rewind(output.get());
  char block[4096];
  while (const std::size_t n = std::fread(block, 1, sizeof block, output.get()))
    said.append(block, n);
  // A child killed by a signal may print nothing, and an empty string would mean that the world
  // loads.
  if (said.empty()) said = "qelview: the world could not be loaded (the trial ended abnormally)\n";
  return said;
}
