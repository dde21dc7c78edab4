// Machine-state hashes and the state-hash logs of the frame services.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "port/frame/idle_services.h"
#include "port/frame/runahead.h"
#include "tests/port/scoped_env.h"
#include "tests/port/snapshot_rig.h"
#include "tests/port/temp_folder.h"

namespace {

void put32(orvex::u8* p, orvex::u32 v) { std::memcpy(p, &v, 4); }

std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class StateHashes : public ::testing::Test {
protected:
    void SetUp() override {
        env.set("TAVUN_HASH_NO_DSP_RING", nullptr);
        env.set("TAVUN_IDLE_HASH", nullptr);
        env.set("TAVUN_IDLE_HASH2", nullptr);
        env.set("TAVUN_IDLE_HASH_EVERY", nullptr);
        env.set("TAVUN_ROLLBACK", nullptr);
        env.set("TAVUN_STATE_TEST", nullptr);
        tavun::frame::reset_for_tests();
    }
    void TearDown() override { tavun::frame::reset_for_tests(); }
    ScopedEnv env;
};

TEST_F(StateHashes, SecondaryLeavesOutTheDspDelayLine) {
    SnapshotRig rig;
    auto hashes = [&] { return tavun::idle::state_hash(rig.m, true); };
    // Without a DSP program both hashes cover all of sound RAM.
    auto [p0, s0] = hashes();
    EXPECT_EQ(p0, s0);
    put32(rig.aica->regs.bytes + 0x3400, 1);
    put32(rig.aica->regs.bytes + orvex::aica::kRegRing, 0x20);  // 16 KiB from 0x10000
    auto [p1, s1] = hashes();
    EXPECT_EQ(p0, p1);
    EXPECT_NE(p1, s1);
    rig.m.memory.aram[0x10000 + 5] ^= 0xFF;  // inside the ring
    auto [p2, s2] = hashes();
    EXPECT_NE(p1, p2);
    EXPECT_EQ(s1, s2);
    rig.m.memory.aram[0x14000] ^= 0xFF;  // just past it
    EXPECT_NE(s2, hashes().second);
    // pc and the poll deadline do not count; any other register does.
    const auto before = hashes();
    rig.m.ctx.pc ^= 0x40;
    rig.m.ctx.deadline = 5;
    EXPECT_EQ(before, hashes());
    rig.m.ctx.r[7] ^= 1;
    EXPECT_NE(before, hashes());
    // The primary may leave the ring out too.
    env.set("TAVUN_HASH_NO_DSP_RING", "1");
    const auto ring_free = hashes();
    EXPECT_EQ(ring_free.first, ring_free.second);
}

TEST_F(StateHashes, LogsEveryNthFrameAndRecordsNetplayFrames) {
    TempFolder dir;
    const auto one = dir.path() / "h1.txt", two = dir.path() / "h2.txt";
    env.set("TAVUN_IDLE_HASH", one.c_str());
    env.set("TAVUN_IDLE_HASH2", two.c_str());
    env.set("TAVUN_IDLE_HASH_EVERY", "2");
    {
        SnapshotRig rig;
        rig.run_until(5);
        tavun_hash_record(rig.m.ctx, 4);
        tavun_hash_record(rig.m.ctx, 3);  // not a multiple of the period
        tavun_hash_record(rig.m.ctx, -1);
        tavun::idle::close_logs(0);
    }
    const std::string log1 = read_file(one), log2 = read_file(two);
    EXPECT_EQ(0u, log1.find("# n cycles hash\n0 "));
    // Frames 0, 2 and 4 of the frame point, then netplay frame 4.
    EXPECT_NE(std::string::npos, log1.find("\n2 ")) << log1;
    EXPECT_NE(std::string::npos, log1.find("\n4 ")) << log1;
    EXPECT_EQ(std::string::npos, log1.find("\n1 ")) << log1;
    EXPECT_EQ(std::string::npos, log1.find("\n3 ")) << log1;
    std::istringstream lines(log1);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) count += line[0] != '#';
    EXPECT_EQ(4, count) << log1;
    EXPECT_EQ(log1.size(), log2.size());  // same lines, secondary hashes
}

TEST_F(StateHashes, EmptyStateTestSettingRunsNothing) {
    env.set("TAVUN_STATE_TEST", "");
    SnapshotRig rig;
    testing::internal::CaptureStderr();
    rig.run_until(4);
    EXPECT_EQ(std::string::npos, testing::internal::GetCapturedStderr().find("state test"));
}

TEST_F(StateHashes, FourZerosRunOneTestWithKOne) {
    env.set("TAVUN_STATE_TEST", "0,0,0,0");
    SnapshotRig rig;
    testing::internal::CaptureStderr();
    rig.run_until(6);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("primer=0 K=1 periodo=2 veces=1")) << err;
    EXPECT_NE(std::string::npos, err.find("tavun state test 1: IDENTICO (cuadro 0 -> 1")) << err;
}

}  // namespace
