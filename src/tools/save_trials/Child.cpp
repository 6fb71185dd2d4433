/*
 * Starts a program with posix_spawn, waits for it by polling and kills it at a deadline. The
 * result tells apart a requested kill, a timeout, death by another signal and a normal exit.
 */
#include "tools/save_trials/Child.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace Tools {

Exit RunChild(const Command& command, std::optional<std::chrono::microseconds> killAfter,
              std::chrono::milliseconds limit) {
    std::vector<char*> argv, envp;
    // The array borrows the strings' buffers, so they must stay alive and unchanged until the
    // spawn returns.
    for (const std::string& a : command.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    for (const std::string& e : command.env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, command.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Comes after the open, so that standard error joins the log and shares its file offset.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int error = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (error != 0) throw std::runtime_error("cannot start " + command.args[0] + ": " + std::strerror(error));

    Exit exit;
    int status = 0;
    // The clock started before the spawn, so start-up time counts. When killAfter is given, limit
    // plays no part.
    const auto deadline =
        start + (killAfter ? std::chrono::duration_cast<std::chrono::steady_clock::duration>(*killAfter)
                           : std::chrono::duration_cast<std::chrono::steady_clock::duration>(limit));
    // Polls, so a run that ends before its kill is seen as the exit it was.
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // The child may have ended by itself between the poll and the kill. With killAfter,
            // status then holds that ending, killed stays false and the code below reports it.
            exit.killed = killAfter.has_value() && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            exit.timedOut = !killAfter.has_value();
            break;
        }
        // Sleeps 200 µs at most, less when the deadline is nearer: with 50 µs left it asks for 50.
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(deadline - now, std::chrono::microseconds(200)));
    }
    exit.took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // After our kill, signal stays 0 and status stays -1.
    if (exit.killed || exit.timedOut) return exit;
    if (WIFSIGNALED(status)) exit.signal = WTERMSIG(status);
    if (WIFEXITED(status)) exit.status = WEXITSTATUS(status);
    return exit;
}

}  // namespace Tools
