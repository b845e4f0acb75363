/*
 * Runs programs as child processes with redirected standard streams, through posix_spawnp. The
 * overload that takes an output file name opens that file and hands the descriptor to the other
 * overload, which does the spawning.
 */
#include "support/Child.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

pid_t StartChild(std::vector<std::string> words, const char* input, const char* output) {
    const int file = open(output, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) {
        return -1;
    }
    const pid_t child = StartChild(std::move(words), input, file);
    // The child has its own duplicates by now, so the parent's descriptor goes whether or not the
    // spawn worked.
    close(file);
    return child;
}

pid_t StartChild(std::vector<std::string> words, const char* input, int output) {
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, input, O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&files, output, STDERR_FILENO);
    pid_t child = -1;
    const int started = posix_spawnp(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return started == 0 ? child : -1;
}
