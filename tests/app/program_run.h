#pragma once

// Runs the program as a child process and collects its exit status and output.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace orvex::test {

struct ProgramRun {
    int status = -1;  // exit status; -1 when the program did not exit normally
    std::string out, err;
};

inline std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the program with `args`; a non-zero `address_space_kib` limits the child's address space.
inline ProgramRun run_program(const std::vector<std::string>& args, long address_space_kib = 0) {
    static int serial = 0;
    const std::string base = ::testing::TempDir() + "/program_run_" + std::to_string(getpid()) +
                             "_" + std::to_string(serial++);
    const std::string out_path = base + ".out", err_path = base + ".err";
    std::vector<std::string> all = {TAVUN_BOOT_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ProgramRun run;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        dup2(open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        // The run's working folder: whatever it writes beside itself lands in the test's folder.
        if (chdir(::testing::TempDir().c_str()) != 0) _exit(126);
        if (address_space_kib > 0) {
            const rlim_t bytes = static_cast<rlim_t>(address_space_kib) * 1024;
            const rlimit limit{bytes, bytes};
            setrlimit(RLIMIT_AS, &limit);
        }
        // Runs here are headless: with a display inherited, "--window" would open a real window.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        alarm(120);  // a run that never stops fails its test instead of hanging it
        execv(TAVUN_BOOT_PATH, argv.data());
        _exit(127);
    }
    int wstatus = 0;
    if (pid > 0 && waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus))
        run.status = WEXITSTATUS(wstatus);
    run.out = file_text(out_path);
    run.err = file_text(err_path);
    unlink(out_path.c_str());
    unlink(err_path.c_str());
    return run;
}

}  // namespace orvex::test
