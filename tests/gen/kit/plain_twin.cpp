#include "tests/gen/kit/plain_twin.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>

extern char** environ;

namespace orvex::gen::test {

u64 register_digest(const sh4::Ctx& c) {
    Digest d;
    for (u32 r : c.r) d.add(r);
    for (u32 r : c.r_bank) d.add(r);
    for (float f : c.fr) d.add(f);
    for (float f : c.xf) d.add(f);
    d.add(c.pr).add(c.gbr).add(c.vbr).add(c.mach).add(c.macl).add(c.fpul).add(c.fpscr);
    d.add(c.architectural_sr()).add(c.ssr).add(c.spc).add(c.sgr);
    return d.value();
}

std::string digest_output() {
    const char* path = std::getenv("TAVUN_GEN_DIGESTS");
    return path ? path : "";
}

void write_digests(const std::string& path, const std::vector<RunDigest>& runs) {
    std::ofstream out(path);
    for (const RunDigest& r : runs)
        out << r.registers << ' ' << r.cycles << ' ' << r.stores << ' ' << r.polls << ' '
            << r.calls << '\n';
}

bool plain_twin_digests(const std::string& test, std::vector<RunDigest>& out) {
    char path[] = "/tmp/tavun_gen_digests_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return false;
    close(fd);
    std::vector<std::string> env_text = {std::string("TAVUN_GEN_DIGESTS=") + path,
                                         "TAVUN_GEN_STORM=0"};
    for (char** e = environ; *e; ++e) {
        // The child's mode is set above; its report must not overwrite the parent's.
        if (std::strncmp(*e, "TAVUN_GEN_", 10) == 0 || std::strncmp(*e, "GTEST_OUTPUT=", 13) == 0)
            continue;
        env_text.emplace_back(*e);
    }
    std::vector<char*> env;
    for (std::string& s : env_text) env.push_back(s.data());
    env.push_back(nullptr);
    std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=" + test;
    char* argv[] = {self.data(), filter.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    bool ok = false;
    if (spawned == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        std::ifstream in(path);
        RunDigest r;
        while (in >> r.registers >> r.cycles >> r.stores >> r.polls >> r.calls) out.push_back(r);
        ok = true;
    }
    std::remove(path);
    return ok;
}

void expect_same_digests(const std::vector<RunDigest>& storm, const std::vector<RunDigest>& plain,
                         const std::vector<std::string>& switches) {
    EXPECT_EQ(storm.size(), plain.size()) << "the storm test made another number of runs";
    for (std::size_t i = 0; i < std::min(storm.size(), plain.size()); ++i) {
        const RunDigest& s = storm[i];
        const RunDigest& p = plain[i];
        const char* what[] = {"registers", "cycles or deadline", "stores", "polls", "stub calls"};
        const bool same[] = {s.registers == p.registers, s.cycles == p.cycles,
                             s.stores == p.stores, s.polls == p.polls, s.calls == p.calls};
        for (int k = 0; k < 5; ++k)
            EXPECT_TRUE(same[k]) << "run " << i + 1 << " of this test: the storm run's " << what[k]
                                 << " differ from the plain run's (switched at "
                                 << (i < switches.size() ? switches[i] : "?") << ")";
    }
}

}  // namespace orvex::gen::test
