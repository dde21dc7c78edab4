#pragma once

// The synthetic machine with a small "game" for the replay tests, and their fixture.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "port/frame/links.h"
#include "port/frame/idle_services.h"
#include "port/replay/replay.h"
#include "port/replay/format.h"
#include "port/replay/internal.h"
#include "port/replay/play.h"
#include "port/replay/record.h"
#include "port/replay/verify.h"
#include "port/frame/runahead.h"
#include "tests/port/scoped_env.h"
#include "tests/port/snapshot_rig.h"
#include "tests/port/temp_folder.h"


inline constexpr orvex::u32 kScene = 0x8c27cb64;
inline constexpr orvex::u32 kHuman1 = 0x8c27cbae;
inline constexpr orvex::u32 kInputFold = 0x8c100000;  // one word in each of 16 consecutive pages
inline constexpr orvex::u32 kFightFrom = 5;
inline constexpr orvex::u32 kFightFrames = 130;

// The synthetic machine with a "game": the scene word enters the fight scene at frame 5 and
// leaves it 130 frames later; each frame folds both players' vblank words into RAM, so the
// inputs steer the state.
struct FightRig : SnapshotRig {
    std::map<std::uint64_t, std::uint32_t> frame_of_vblank;  // during playback: vblank -> frame
    orvex::u32 fight_from = kFightFrom;
    orvex::u32 fight_frames = kFightFrames;
    std::vector<orvex::u32> no_vblank_hook;            // frames whose vblank words bypass the hooks
    std::map<orvex::u32, std::uint64_t> vblank_of;     // frame counter -> vblank count

    static std::uint16_t script(orvex::u32 n, int player) {
        return std::uint16_t(~((n * (player ? 40503u : 2654435761u)) >> 7 & 0x0F3Fu));
    }

    void body() {
        const orvex::u32 n = m.memory.read32(kCounter);
        frame_body();
        std::uint16_t w1 = script(n, 0), w2 = script(n, 1);
        const std::uint64_t vblank = m.spg.frames();
        vblank_of[n] = vblank;
        if (std::find(no_vblank_hook.begin(), no_vblank_hook.end(), n) == no_vblank_hook.end()) {
            tavun_replay_vblank_p1(vblank, w1);
            tavun_replay_vblank_p2(vblank, w2);
        }
        const TavunReplayStatus s = tavun_replay_status();
        if (s.playing) frame_of_vblank.emplace(vblank, s.frame);
        const orvex::u32 fold = m.memory.read32(kInputFold) * 31u + (w1 | std::uint32_t(w2) << 16);
        for (orvex::u32 p = 0; p < 16; ++p) m.memory.write32(kInputFold + p * 4096, fold);
        const orvex::u32 next = n + 1;
        m.memory.write32(kScene, next >= fight_from && next < fight_from + fight_frames ? 0x303 : 0x100);
        m.memory.write8(kHuman1, 1);
    }

    // Main, video and sound RAM in one vector.
    std::vector<std::uint8_t> memories() const {
        std::vector<std::uint8_t> all(m.memory.ram.get(), m.memory.ram.get() + (16u << 20));
        all.insert(all.end(), m.memory.vram.get(), m.memory.vram.get() + orvex::mem::kVramSize);
        all.insert(all.end(), m.memory.aram.get(), m.memory.aram.get() + orvex::mem::kAramSize);
        return all;
    }

    // Frame points and frame bodies until `done` holds after a frame point that returned; each
    // non-local return restarts the frame routine.
    template <class Done>
    void run(Done done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            try {
                m.ctx.pr = kFrameCall;
                tavun_frame_point(m.ctx, m.memory);
            } catch (const orvex::sh4::NonLocalReturn& r) {
                EXPECT_EQ(r.target(), 0x8c023128u);
                continue;
            }
            if (done()) return;
            body();
        }
        ADD_FAILURE() << "the run did not reach its end";
    }
};

class Replays : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"TAVUN_ROLLBACK", "TAVUN_STATE_TEST", "TAVUN_STATE_RING", "TAVUN_LAGTEST",
                                 "TAVUN_IDLE_HASH", "TAVUN_NO_REPLAYS"})
            env.set(name, nullptr);
        tavun::frame::reset_for_tests();
        tavun::replay::reset_for_tests();
        tavun_replay_verify_reset_for_tests();
        tavun_replay_configure(dir.path().string(), "test-1", true);
        tavun_replay_set_record(true);
        old_cwd = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());  // the verification log goes under ./logs
    }
    void TearDown() override {
        tavun_replay_shutdown(5000);
        std::filesystem::current_path(old_cwd);
        tavun::replay::reset_for_tests();
        tavun::frame::reset_for_tests();
    }

    // Records one fight; answers the saved file's path.
    std::string record_fight(FightRig& rig) {
        rig.run([&] { return rig.m.memory.read32(SnapshotRig::kCounter) >= rig.fight_from + rig.fight_frames + 2; });
        tavun_replay_shutdown(5000);
        std::vector<std::string> files = tavun::replay::list_replays(dir.path().string());
        std::sort(files.begin(), files.end());
        return files.empty() ? "" : files.back();
    }

    // Runs a verification of the replay folder; answers the exit code.
    int verify(FightRig& rig) {
        EXPECT_TRUE(tavun_replay_verify_start(dir.path().string()));
        std::int32_t code = -1;
        rig.run([&] { return tavun_replay_verify_finished(code); }, 5000);
        return code;
    }

    ScopedEnv env;
    TempFolder dir;
    std::filesystem::path old_cwd;
};

