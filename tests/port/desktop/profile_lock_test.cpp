#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_lock.h"
#include "port/desktop/profile.h"
#include "port/desktop/profile_edit.h"
#include "tests/port/temp_folder.h"

namespace tavun::desktop {
namespace {

// Runs body in a child process; returns the child's exit status.
template <typename Body>
pid_t spawn(Body body) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    return pid;
}

int wait_exit(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(ProfileLock, TwoProcessesWritingAtOnceLoseNoUpdate) {
    TempFolder dir;
    const auto profile = dir.path() / "config" / "tavun.toml";
    dir.write(profile, "# shared\n[jugador]\nfps = false\n");
    constexpr int kWrites = 40;

    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    auto writer = [&](char who) {
        return spawn([&, who] {
            char c;
            if (::read(go[0], &c, 1) != 1) return 90;
            int failures = 0;
            for (int i = 0; i < kWrites; ++i) {
                std::string line = std::string(1, who) + std::to_string(i) + "=" + std::to_string(i);
                if (!store_profile(profile, ProfilePart::settings, line)) ++failures;
            }
            return failures;
        });
    };
    pid_t a = writer('a');
    pid_t b = writer('b');
    ASSERT_EQ(::write(go[1], "xx", 2), 2);
    EXPECT_EQ(wait_exit(a), 0);
    EXPECT_EQ(wait_exit(b), 0);
    ::close(go[0]);
    ::close(go[1]);

    const std::string settings = profile_text(profile, ProfilePart::settings);
    for (char who : {'a', 'b'})
        for (int i = 0; i < kWrites; ++i) {
            std::string line = std::string(1, who) + std::to_string(i) + "=" + std::to_string(i) + "\n";
            EXPECT_NE(settings.find(line), std::string::npos) << line;
        }
    EXPECT_EQ(TempFolder::read(profile).substr(0, 19), "# shared\n[jugador]\n");
}

TEST(ProfileLock, WriterGivesUpWhenAnotherProcessHoldsTheLock) {
    TempFolder dir;
    const auto profile = dir.path() / "config" / "tavun.toml";
    const std::string text = "[jugador]\nfps = false\n";
    dir.write(profile, text);

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t holder = spawn([&] {
        orvex::platform::FileLock lock;
        if (!lock.acquire(profile.string() + ".lock", 1000)) return 1;
        if (::write(ready[1], "x", 1) != 1) return 2;
        ::sleep(kProfileLockWaitMs / 1000 + 2);
        return 0;
    });
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);

    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(store_profile(profile, ProfilePart::settings, "fps=on"));
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(kProfileLockWaitMs));
    EXPECT_EQ(TempFolder::read(profile), text);

    EXPECT_EQ(wait_exit(holder), 0);
    // Once the holder is gone the same write goes through.
    EXPECT_TRUE(store_profile(profile, ProfilePart::settings, "fps=on"));
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(ProfileLock, LockIsFreedWhenItsOwnerGoesAway) {
    TempFolder dir;
    const std::string path = (dir.path() / "x.lock").string();
    {
        orvex::platform::FileLock first;
        ASSERT_TRUE(first.acquire(path, 100));
        pid_t other = spawn([&] {
            orvex::platform::FileLock second;
            return second.acquire(path, 50) ? 1 : 0;
        });
        EXPECT_EQ(wait_exit(other), 0);
    }
    orvex::platform::FileLock again;
    EXPECT_TRUE(again.acquire(path, 100));
}

}  // namespace
}  // namespace tavun::desktop
