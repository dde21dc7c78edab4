// Replay recording rules, playback controls, the list, the folder trim, netplay recordings and
// the fault when the player's game cannot be put back.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "port/input/pad.h"
#include "port/cheats/cheats.h"
#include "port/cart/flash_save_gate.h"
#include "tests/port/replay/rig.h"

namespace {

std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(Replays, FightsShorterThan120FramesAreNotSaved) {
    for (const orvex::u32 frames : {119u, 120u}) {
        FightRig rig;
        rig.fight_frames = frames;
        testing::internal::CaptureStderr();
        const std::string path = record_fight(rig);
        const std::string err = testing::internal::GetCapturedStderr();
        if (frames == 119) {
            EXPECT_EQ(path, "");
            EXPECT_EQ(err.find("repeticion guardada"), std::string::npos) << err;
            continue;
        }
        TavunReplayFile file;
        std::string error;
        ASSERT_TRUE(tavun_replay_read_file(path, file, true, error)) << error;
        EXPECT_EQ(meta_of(file, "frames"), "120");
    }
}

TEST_F(Replays, AFightEnteredFromSceneZeroIsNotRecorded) {
    FightRig rig;
    rig.fight_from = 1;  // the first frame point sees scene 0, the next one the fight
    EXPECT_EQ(record_fight(rig), "");
}

TEST_F(Replays, AReplayFromAnotherVersionWarnsAndPlays) {
    FightRig rig;
    const std::string path = record_fight(rig);
    ASSERT_FALSE(path.empty());
    tavun_replay_configure(dir.path().string(), "test-2", true);
    std::string error;
    ASSERT_TRUE(tavun_replay_play(path, error)) << error;
    EXPECT_EQ(tavun_replay_status().message, "REPLAY FROM Vtest-1: IT MAY NOT MATCH THIS VERSION");
    rig.run([&] { return tavun_replay_status().frame >= 2; });
    EXPECT_TRUE(tavun_replay_playing());
}

TEST_F(Replays, SkippedVblanksRepeatThePreviousWords) {
    FightRig rig;
    rig.no_vblank_hook = {40, 41, 42};  // three vblanks that never reach the recorder
    const std::string path = record_fight(rig);
    ASSERT_FALSE(path.empty());
    TavunReplayFile file;
    std::string error;
    ASSERT_TRUE(tavun_replay_read_file(path, file, false, error)) << error;
    const auto entry = [&](orvex::u32 n) { return file.inputs.at(rig.vblank_of.at(n) - file.first_vblank); };
    ASSERT_LT(rig.vblank_of.at(39), rig.vblank_of.at(43));
    for (orvex::u32 n : {40u, 41u, 42u}) EXPECT_EQ(entry(n), entry(39)) << n;
    EXPECT_NE(entry(43), entry(39));
    EXPECT_EQ(entry(39), FightRig::script(39, 0) | std::uint32_t(FightRig::script(39, 1)) << 16);
}

TEST_F(Replays, NoRecordingWhenSaveReplaysIsOffOrTheCheatsChange) {
    {
        FightRig rig;
        tavun_replay_set_record(false);
        testing::internal::CaptureStderr();
        EXPECT_EQ(record_fight(rig), "");
        EXPECT_NE(testing::internal::GetCapturedStderr().find("repeticion: pelea sin grabar (SAVE REPLAYS apagado)\n"),
                  std::string::npos);
    }
    {
        FightRig rig;
        tavun_replay_set_record(true);
        testing::internal::CaptureStderr();
        rig.run([&] { return rig.m.memory.read32(SnapshotRig::kCounter) >= kFightFrom + 20; });
        tavun_replay_set_record(false);
        rig.run([&] { return rig.m.memory.read32(SnapshotRig::kCounter) >= kFightFrom + 22; });
        EXPECT_NE(testing::internal::GetCapturedStderr().find("repeticion descartada: grabacion apagada\n"),
                  std::string::npos);
        tavun_replay_set_record(true);
    }
    {
        FightRig rig;
        const tavun::CheatOptions before = tavun::cheats();
        testing::internal::CaptureStderr();
        rig.run([&] { return rig.m.memory.read32(SnapshotRig::kCounter) >= kFightFrom + 20; });
        tavun::CheatOptions changed = before;
        changed.health1 = 1;
        tavun::set_cheats(changed);
        rig.run([&] { return rig.m.memory.read32(SnapshotRig::kCounter) >= kFightFrom + kFightFrames + 2; });
        tavun::set_cheats(before);
        tavun_replay_shutdown(5000);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(
                      "repeticion descartada: cambiaron los trucos durante la pelea\n"),
                  std::string::npos);
        EXPECT_TRUE(tavun::replay::list_replays(dir.path().string()).empty());
    }
}

TEST_F(Replays, ControlsWhilePlaying) {
    FightRig rig;
    const std::string path = record_fight(rig);
    ASSERT_FALSE(path.empty());

    // Idle: paced, drawn, heard.
    EXPECT_TRUE(tavun_replay_should_present(3));
    EXPECT_EQ(tavun_replay_speed_now(), 1u);
    EXPECT_FALSE(tavun_replay_quiet());

    std::string error;
    ASSERT_TRUE(tavun_replay_play(path, error));
    rig.run([&] { return tavun_replay_status().frame >= 10; });
    const struct {
        int delta;
        std::uint32_t want;
    } steps[] = {{+1, 2}, {+1, 4}, {+1, 4}, {-5, 1}, {-1, 1}, {+2, 4}};
    for (const auto& s : steps) {
        tavun_replay_change_speed(s.delta);
        EXPECT_EQ(tavun_replay_speed_now(), s.want) << s.delta;
    }
    for (std::uint64_t v = 0; v < 9; ++v) EXPECT_EQ(tavun_replay_should_present(v), v % 4 == 0) << v;
    EXPECT_TRUE(tavun_replay_quiet());
    tavun_replay_change_speed(-2);

    // Pause, then two single steps: exactly two vblanks pass before the next hold.
    tavun_replay_toggle_pause();
    EXPECT_TRUE(tavun_replay_hold_vblank());
    tavun_replay_step();
    tavun_replay_step();
    EXPECT_FALSE(tavun_replay_hold_vblank());
    EXPECT_FALSE(tavun_replay_hold_vblank());
    EXPECT_TRUE(tavun_replay_hold_vblank());
    tavun_replay_toggle_pause();
    EXPECT_FALSE(tavun_replay_hold_vblank());

    // Skipping a round runs unpaced and undrawn until the fight scene ends.
    tavun_replay_skip_round();
    EXPECT_TRUE(tavun_replay_status().skipping);
    EXPECT_EQ(tavun_replay_speed_now(), 0u);
    EXPECT_FALSE(tavun_replay_should_present(0));

    const TavunReplayStatus s = tavun_replay_status();
    EXPECT_TRUE(s.playing);
    EXPECT_EQ(s.total_frames, kFightFrames);
    EXPECT_EQ(s.note, "CPU");
    EXPECT_EQ(s.p1_name, "P1");
    EXPECT_FALSE(s.p1_history.empty());
    EXPECT_TRUE(tavun::tavun_replay_flash_suspended());
    EXPECT_EQ(tavun_replay_flash_backup().size(), orvex::mem::kFlashSize);

    // Stopping: the game is back at the next frame point.
    tavun_replay_stop();
    rig.run([&] { return !tavun_replay_playing(); }, 5);
    EXPECT_FALSE(tavun::tavun_replay_flash_suspended());
    EXPECT_TRUE(tavun_replay_flash_backup().empty());

    // Stopping an armed replay leaves the game untouched.
    ASSERT_TRUE(tavun_replay_play(path, error));
    tavun_replay_stop();
    EXPECT_FALSE(tavun_replay_playing());
}

TEST_F(Replays, AGameThatCannotBePutBackStopsTheRun) {
    FightRig rig;
    const std::string path = record_fight(rig);
    ASSERT_FALSE(path.empty());
    std::string error;
    ASSERT_TRUE(tavun_replay_play(path, error));
    rig.run([&] { return tavun_replay_status().frame >= 3; });
    rig.m.scheduler.add("late device", [](orvex::u64, orvex::u64) {});  // the saved game no longer fits
    tavun_replay_stop();
    rig.m.ctx.pr = SnapshotRig::kFrameCall;
    EXPECT_THROW(tavun_frame_point(rig.m.ctx, rig.m.memory), std::runtime_error);
    EXPECT_TRUE(tavun::tavun_replay_flash_suspended()) << "the replay's flash must not reach the save file";
    EXPECT_EQ(tavun_replay_flash_backup().size(), orvex::mem::kFlashSize);
}

TEST_F(Replays, ListNewestFirstWithLabels) {
    std::string error;
    TavunReplayFile f;
    f.meta = {{"kind", "vs"}, {"date", "2024-05-06 07:08:09"}, {"p1", "P1"}, {"p2", "P2"}, {"team1", "A, B, C"}};
    ASSERT_TRUE(tavun_replay_write_file((dir.path() / "2024-05-06_07-08-09_vs.tur").string(), f, error));
    f.meta = {{"kind", "net"}, {"date", "2024-05-07 10:0"}, {"p1", "ANA"}, {"version", "2.0"}, {"frames", "321"}};
    ASSERT_TRUE(tavun_replay_write_file((dir.path() / "2024-05-07_10-00-00_net.tur").string(), f, error));
    dir.write(dir.path() / "junk.tur", "hello");
    dir.write(dir.path() / "short.tur", "TURP\1\0\0\0\50\0\0\0x=y\n");
    dir.write(dir.path() / "notes.txt", "x");

    const std::vector<TavunReplayEntry> list = tavun_replay_list();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(std::filesystem::path(list[0].path).filename(), "2024-05-07_10-00-00_net.tur");
    EXPECT_EQ(list[0].date, "2024-05-07 10:0") << "shorter than 16 characters: shown as it is";
    EXPECT_EQ(list[0].kind, "NET");
    EXPECT_EQ(list[0].p1_name, "ANA");
    EXPECT_EQ(list[0].version, "2.0");
    EXPECT_EQ(list[0].frames, 321u);
    EXPECT_EQ(list[1].date, "06/05 07:08");
    EXPECT_EQ(list[1].kind, "VS");
    EXPECT_EQ(list[1].p1_team, "A, B, C");
    EXPECT_EQ(list[1].frames, 0u);
}

TEST_F(Replays, TrimKeepsTheFiftyNewestOfItsOwnReplays) {
    for (int i = 0; i < 53; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "2024-01-%02d_10-00-00_%s.tur", i % 28 + 1, i < 28 ? "cpu" : "vs");
        dir.write(dir.path() / name, "x");
    }
    for (const char* foreign : {"my fight.tur", "2024-01-01_10-00-00_cpu.tur.bak", "0000-00-00_00-00-00_cpu2.tur"})
        dir.write(dir.path() / foreign, "x");
    tavun::replay::prune(dir.path().string());
    const std::vector<std::string> left = names_in(dir.path());
    EXPECT_EQ(left.size(), 53u);  // 50 own replays and the three foreign files
    for (const char* foreign : {"my fight.tur", "2024-01-01_10-00-00_cpu.tur.bak", "0000-00-00_00-00-00_cpu2.tur"})
        EXPECT_TRUE(std::count(left.begin(), left.end(), foreign)) << foreign;
    EXPECT_FALSE(std::count(left.begin(), left.end(), "2024-01-01_10-00-00_cpu.tur")) << "the oldest goes";
    EXPECT_TRUE(std::count(left.begin(), left.end(), "2024-01-28_10-00-00_cpu.tur"));
}

TEST_F(Replays, NetplayRecordingAndItsPlayback) {
    FightRig rig;
    rig.run([&] { return rig.m.memory.read32(SnapshotRig::kCounter) >= 3; });
    std::vector<std::uint32_t> inputs(150), hashes(150, 0);
    for (std::size_t i = 0; i < inputs.size(); ++i) inputs[i] = 0xFFF0FFF0u | std::uint32_t(i & 15);

    int begin = -1, end = -1;
    // A start hash that changed after the fight began discards the recording.
    tavun_replay_net_begin(rig.m, 500, 0x1234, 1, "ANA", "");
    EXPECT_FALSE(tavun_replay_net_pending(begin, end));
    tavun_replay_net_end(649);
    ASSERT_TRUE(tavun_replay_net_pending(begin, end));
    EXPECT_EQ(begin, 500);
    EXPECT_EQ(end, 649);
    testing::internal::CaptureStderr();
    tavun_replay_net_finish(inputs, hashes, 0x9999);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("el inicio de la pelea se corrigio despues"), std::string::npos);
    EXPECT_FALSE(tavun_replay_net_pending(begin, end));

    // A start hash of 0 at either end is no evidence: saved.
    tavun_replay_net_begin(rig.m, 500, 0, 1, "ANA", "\nversion=forged");
    tavun_replay_net_session_end(649);
    tavun_replay_net_finish(inputs, hashes, 0x9999);
    tavun_replay_shutdown(5000);
    std::vector<std::string> files = tavun::replay::list_replays(dir.path().string());
    ASSERT_EQ(files.size(), 1u);
    TavunReplayFile file;
    std::string error;
    ASSERT_TRUE(tavun_replay_read_file(files[0], file, false, error)) << error;
    EXPECT_TRUE(file.net);
    EXPECT_EQ(file.begin_frame, 500u);
    EXPECT_EQ(meta_of(file, "kind"), "net");
    EXPECT_EQ(meta_of(file, "p1"), "ANA");
    EXPECT_EQ(meta_of(file, "p2"), " version=forged") << "a peer's name stays one metadata line";
    EXPECT_EQ(meta_of(file, "version"), "test-1");
    EXPECT_EQ(meta_of(file, "side"), "2");
    EXPECT_EQ(meta_of(file, "frames"), "150");
    EXPECT_EQ(file.inputs, inputs);

    // Playback feeds the pair frame by frame and puts the player's pair back afterwards.
    g_tavun_net_inputs[0] = 0x1111;
    g_tavun_net_inputs[1] = 0x2222;
    ASSERT_TRUE(tavun_replay_play(files[0], error)) << error;
    bool was_playing = false;
    rig.run([&] {
        const TavunReplayStatus s = tavun_replay_status();
        if (s.playing && s.frame > 0 && s.frame <= inputs.size()) {
            EXPECT_TRUE(g_tavun_net_inputs_on);
            EXPECT_EQ(g_tavun_net_inputs[0], std::uint16_t(inputs[s.frame - 1]));
            EXPECT_EQ(g_tavun_net_inputs[1], std::uint16_t(inputs[s.frame - 1] >> 16));
        }
        const bool done = was_playing && !s.playing;
        was_playing = s.playing;
        return done;
    });
    EXPECT_FALSE(g_tavun_net_inputs_on);
    EXPECT_EQ(g_tavun_net_inputs[0], 0x1111);
    EXPECT_EQ(g_tavun_net_inputs[1], 0x2222);

    // The last frame's hash is compared one frame later, in the ending step.
    file.hashes.back() = 1;
    ASSERT_TRUE(tavun_replay_write_file(files[0], file, error));
    ASSERT_TRUE(tavun_replay_play(files[0], error)) << error;
    testing::internal::CaptureStderr();
    was_playing = false;
    rig.run([&] {
        const bool done = was_playing && !tavun_replay_playing();
        was_playing = tavun_replay_playing();
        return done;
    });
    EXPECT_NE(testing::internal::GetCapturedStderr().find("se separo de la grabacion en el cuadro 150\n"),
              std::string::npos);

    // Fewer than 120 inputs: dropped without a word.
    tavun_replay_net_begin(rig.m, 900, 0, 0, "", "");
    tavun_replay_net_end(1000);
    testing::internal::CaptureStderr();
    tavun_replay_net_finish(std::vector<std::uint32_t>(101, ~0u), std::vector<std::uint32_t>(101, 0), 0);
    tavun_replay_shutdown(5000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(tavun::replay::list_replays(dir.path().string()).size(), 1u);
}

}  // namespace
