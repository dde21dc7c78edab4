// Replays end to end on the synthetic machine: a fight with scripted inputs is recorded and
// saved, played back frame by frame against its hashes, verified (exit status 0), and a copy
// with one input byte changed is reported as drifting at the frame that byte first reaches.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/port/replay/rig.h"

namespace {

std::string file_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(Replays, RecordPlayBackAndVerify) {
    FightRig rig;
    const std::string path = record_fight(rig);
    ASSERT_FALSE(path.empty());
    TavunReplayFile file;
    std::string error;
    ASSERT_TRUE(tavun_replay_read_file(path, file, false, error)) << error;
    EXPECT_EQ(meta_of(file, "kind"), "cpu");
    EXPECT_EQ(meta_of(file, "p1"), "P1");
    EXPECT_EQ(meta_of(file, "version"), "test-1");
    EXPECT_EQ(meta_of(file, "frames"), std::to_string(kFightFrames));
    ASSERT_EQ(file.hashes.size(), kFightFrames);
    EXPECT_GE(file.inputs.size(), kFightFrames - 2);
    EXPECT_EQ(file.input_snap.size(), 12u);
    EXPECT_EQ(file.cheat_state.size(), 80u);
    EXPECT_TRUE(std::filesystem::path(path).filename().string().ends_with("_cpu.tur"));

    // Playback: every frame point's RAM matches the recorded hash, and the game comes back.
    const std::vector<std::uint8_t> before = rig.memories();
    ASSERT_TRUE(tavun_replay_play(path, error)) << error;
    EXPECT_FALSE(tavun_replay_play(path, error));
    EXPECT_EQ(error, "A REPLAY IS ALREADY PLAYING");
    std::uint32_t compared = 0;
    bool was_playing = false;
    std::vector<std::uint8_t> after;
    rig.run([&] {
        const TavunReplayStatus s = tavun_replay_status();
        EXPECT_FALSE(s.out_of_sync) << "drift at " << s.drift_frame;
        if (s.playing && s.frame > 0 && s.frame <= file.hashes.size()) {
            const std::uint32_t f = s.frame - 1;
            EXPECT_EQ(tavun_replay_ram_hash(rig.m.memory.ram.get(), f, f % 16), file.hashes[f]) << "frame " << f;
            ++compared;
        }
        if (was_playing && !s.playing) {
            after = rig.memories();
            return true;
        }
        was_playing = s.playing;
        return false;
    });
    EXPECT_EQ(compared, kFightFrames);
    EXPECT_TRUE(before == after) << "the game after the replay is the game before it";
    EXPECT_EQ(tavun::replay::list_replays(dir.path().string()).size(), 1u) << "playback records nothing";

    EXPECT_EQ(verify(rig), 0);
    const std::string report = TempFolder::read(dir.path() / "logs" / "verificacion-replays.txt");
    EXPECT_NE(report.find("IGUAL     " + std::filesystem::path(path).filename().string() + "  130 cuadros, grabada con la test-1\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("resultado: 1 iguales, 0 con problema"), std::string::npos) << report;
}

TEST_F(Replays, OneChangedInputByteIsADriftAtTheFrameItReaches) {
    FightRig rig;
    const std::string path = record_fight(rig);
    ASSERT_FALSE(path.empty());
    std::string error;
    TavunReplayFile file;
    ASSERT_TRUE(tavun_replay_read_file(path, file, false, error));

    // A normal playback maps each vblank to the frame that consumed it.
    ASSERT_TRUE(tavun_replay_play(path, error));
    bool was_playing = false;
    rig.run([&] {
        const bool playing = tavun_replay_playing();
        const bool done = was_playing && !playing;
        was_playing = playing;
        return done;
    });

    // Change the player-1 word of input step 40, one byte in the file.
    const std::size_t step = 40;
    const std::uint64_t vblank = file.first_vblank + step;
    ASSERT_TRUE(rig.frame_of_vblank.count(vblank));
    const std::uint32_t drift = rig.frame_of_vblank[vblank];  // its hash is checked at the next frame point
    std::string raw = TempFolder::read(path);
    const std::string needle(reinterpret_cast<const char*>(&file.inputs[0]), 4 * file.inputs.size());
    const std::size_t at = raw.rfind(needle);
    ASSERT_NE(at, std::string::npos);
    raw[at + 4 * step] ^= 0x10;
    dir.write(path, raw);

    EXPECT_EQ(verify(rig), 1);
    const std::string report = tavun_replay_verify_report();
    EXPECT_NE(report.find(": se separa en el cuadro " + std::to_string(drift) + " de 130\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("resultado: 0 iguales, 1 con problema"), std::string::npos) << report;
}

TEST_F(Replays, ABadStartStateIsRefusedBeforeTheGameIsTouched) {
    FightRig rig;
    rig.run([&] { return rig.m.memory.read32(SnapshotRig::kCounter) >= 3; });
    TavunReplayFile file;
    file.meta = {{"kind", "vs"}, {"version", "test-1"}};
    file.state = std::vector<std::uint8_t>(5000, 0x42);
    file.hashes = {1, 2, 3};
    std::string error;
    const std::string path = (dir.path() / "bad.tur").string();
    ASSERT_TRUE(tavun_replay_write_file(path, file, error));

    const std::vector<std::uint8_t> before = rig.snapshot();
    ASSERT_TRUE(tavun_replay_play(path, error)) << error;
    const std::uint32_t id = tavun_replay_status().message_id;
    tavun_replay_frame_point(rig.m);  // armed: the start state is checked and refused here
    EXPECT_FALSE(tavun_replay_playing());
    EXPECT_EQ(tavun_replay_status().message, "REPLAY FROM ANOTHER VERSION: CANNOT PLAY IT");
    EXPECT_EQ(tavun_replay_status().message_id, id + 1);
    EXPECT_EQ(SnapshotRig::difference(before, rig.snapshot()), "");

    // Refusals while arming, from a table.
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"junk.tur", "not a replay", "CANNOT READ THIS REPLAY"},
        {"empty.tur", "", "CANNOT READ THIS REPLAY"},
    };
    for (const Case& c : cases) {
        dir.write(dir.path() / c.name, c.bytes);
        EXPECT_FALSE(tavun_replay_play((dir.path() / c.name).string(), error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
    TavunReplayFile hollow = file;
    hollow.state.clear();
    ASSERT_TRUE(tavun_replay_write_file((dir.path() / "hollow.tur").string(), hollow, error));
    EXPECT_FALSE(tavun_replay_play((dir.path() / "hollow.tur").string(), error));
    EXPECT_EQ(error, "EMPTY REPLAY");

    // The verification reports each of them, and the bad start state, as PROBLEMA.
    EXPECT_EQ(verify(rig), 1);
    const std::string report = tavun_replay_verify_report();
    EXPECT_NE(report.find("PROBLEMA  bad.tur  0 cuadros, grabada con la test-1: el estado no se pudo cargar "
                          "(otra version del formato)\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("PROBLEMA  junk.tur  0 cuadros: no se pudo abrir: CANNOT READ THIS REPLAY\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("resultado: 0 iguales, 4 con problema"), std::string::npos) << report;
}

TEST_F(Replays, AbortedVerificationReportsTheInterruptedAndUnverifiedReplays) {
    FightRig rig;
    const std::string path = record_fight(rig);
    ASSERT_FALSE(path.empty());
    for (const char* copy : {"a.tur", "b.tur", "c.tur"}) std::filesystem::copy_file(path, dir.path() / copy);

    ASSERT_TRUE(tavun_replay_verify_start(""));
    EXPECT_EQ(tavun_replay_speed_now(), 0u) << "verification runs unpaced";
    EXPECT_TRUE(tavun_replay_quiet());
    std::int32_t code = -1;
    rig.run([&] {
        const TavunReplayStatus s = tavun_replay_status();
        if (s.verify_index == 3 && s.frame >= 10) tavun_replay_verify_abort();  // b.tur is playing
        return tavun_replay_verify_finished(code);
    }, 5000);
    EXPECT_EQ(code, 1);
    const std::string report = tavun_replay_verify_report();
    EXPECT_NE(report.find("IGUAL     a.tur  130 cuadros"), std::string::npos) << report;
    EXPECT_NE(report.find("PROBLEMA  b.tur  130 cuadros, grabada con la test-1: interrumpida\n"), std::string::npos)
        << report;
    EXPECT_EQ(report.find("c.tur"), std::string::npos) << report;
    EXPECT_NE(report.find("resultado: 2 iguales, 1 con problema, sin verificar 1 ("), std::string::npos) << report;
}

// The front end polls the verification every vblank; the game's frame point only plays.
class PolledVerification : public Replays {
protected:
    // A recorded fight, its copy a.tur and, when asked, a damaged b.tur; then the verification
    // of the folder starts.
    bool start_verifying(FightRig& rig, bool with_damaged) {
        const std::string path = record_fight(rig);
        if (path.empty()) return false;
        std::filesystem::copy_file(path, dir.path() / "a.tur");
        if (with_damaged) std::ofstream(dir.path() / "b.tur") << "not a replay";
        return tavun_replay_verify_start("");
    }
};

TEST_F(PolledVerification, JudgesGoodAndDamagedReplays) {
    FightRig rig;
    ASSERT_TRUE(start_verifying(rig, true));
    std::int32_t code = -1;
    rig.run([&] {
        tavun_replay_verify_poll();
        return tavun_replay_verify_finished(code);
    }, 5000);
    EXPECT_EQ(code, 1);
    const std::string report = tavun_replay_verify_report();
    EXPECT_NE(report.find("IGUAL     a.tur  130 cuadros"), std::string::npos) << report;
    EXPECT_NE(report.find("PROBLEMA  b.tur  0 cuadros: no se pudo abrir: CANNOT READ THIS REPLAY\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("resultado: 2 iguales, 1 con problema ("), std::string::npos) << report;
    EXPECT_EQ(file_text(dir.path() / "logs" / "verificacion-replays.txt"), report);
}

// A game that never reaches its frame point (or a run that ends first) still ends the
// verification with a report: replays that never started have no result, and exit code 1.
TEST_F(PolledVerification, EndsWithAReportWhenTheFramePointNeverComes) {
    FightRig rig;
    ASSERT_TRUE(start_verifying(rig, true));
    std::int32_t code = -1;
    testing::internal::CaptureStderr();
    for (int vblank = 0; vblank < 2000 && !tavun_replay_verify_finished(code); ++vblank) tavun_replay_verify_poll();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(log.find("verificacion: a.tur sin verificar: el juego no llega a su punto de cuadro"), std::string::npos)
        << log;
    const std::string report = tavun_replay_verify_report();
    EXPECT_NE(report.find("PROBLEMA  b.tur"), std::string::npos) << report;
    EXPECT_NE(report.find("resultado: 0 iguales, 1 con problema, sin verificar 2 ("), std::string::npos) << report;
    EXPECT_EQ(file_text(dir.path() / "logs" / "verificacion-replays.txt"), report);
}

TEST_F(PolledVerification, ARunThatEndsMidwayWritesTheReport) {
    FightRig rig;
    ASSERT_TRUE(start_verifying(rig, false));
    std::int32_t code = -1;
    rig.run([&] {
        tavun_replay_verify_poll();
        return tavun_replay_status().frame >= 10;  // the first replay is playing
    });
    tavun_replay_verify_end_run();
    ASSERT_TRUE(tavun_replay_verify_finished(code));
    EXPECT_EQ(code, 1);
    const std::string report = tavun_replay_verify_report();
    EXPECT_NE(report.find(": interrumpida\n"), std::string::npos) << report;
    EXPECT_NE(report.find("resultado: 0 iguales, 1 con problema, sin verificar 1 ("), std::string::npos) << report;
}

TEST_F(Replays, EmptyFolderVerifiesWithExitOne) {
    FightRig rig;
    const TempFolder empty;
    ASSERT_TRUE(tavun_replay_verify_start(empty.path().string()));
    EXPECT_FALSE(tavun_replay_verify_start(empty.path().string())) << "one run per process";
    std::int32_t code = -1;
    rig.run([&] { return tavun_replay_verify_finished(code); });
    EXPECT_EQ(code, 1);
    const std::string& report = tavun_replay_verify_report();
    EXPECT_TRUE(report.ends_with("no hay repeticiones (.tur) en esa carpeta\n")) << report;
    EXPECT_NE(report.find("resultado: 0 iguales, 0 con problema"), std::string::npos);
    EXPECT_FALSE(tavun_replay_verify_start(empty.path().string())) << "a finished run is not restarted";
}

}  // namespace
