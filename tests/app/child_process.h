#pragma once

// Runs a function in a forked child whose standard error goes to a file, and reports how the
// child ended.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

namespace orvex::test {

struct ChildEnd {
    int exit_status = -1;  // when it exited
    int signal = 0;        // when a signal ended it
    std::string err;       // what it wrote to standard error
};

template <class Body>
ChildEnd run_child(Body body) {
    static int serial = 0;
    const std::string err_path = ::testing::TempDir() + "/child_" + std::to_string(getpid()) +
                                 "_" + std::to_string(serial++) + ".err";
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 2);
        close(fd);
        body();
        std::fflush(nullptr);
        _exit(0);
    }
    ChildEnd end;
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) end.exit_status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    std::ifstream in(err_path, std::ios::binary);
    end.err.assign(std::istreambuf_iterator<char>(in), {});
    unlink(err_path.c_str());
    return end;
}

}  // namespace orvex::test
