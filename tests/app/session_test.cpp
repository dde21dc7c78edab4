// The program end to end on the demo title: runs from the command line through interrupts and
// vblanks to their stop, the report, the output files, the restart loop and every exit status.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/usage.h"
#include "port/replay/format.h"
#include "tests/app/capture.h"
#include "tests/app/program_run.h"

namespace orvex::test {
namespace {

const std::string kDemoDir = DEMO_TITLE_DIR;
const std::string kDemoBinary = kDemoDir + "/demo.bin";

// Entries of the demo title.
constexpr unsigned kFrames = 0x8cf00000;
constexpr unsigned kResetAt30 = 0x8cf00020;
constexpr unsigned kTaAt5 = 0x8cf00040;
constexpr unsigned kFault = 0x8cf00060;
constexpr unsigned kReturn = 0x8cf00080;
constexpr unsigned kUnmappedAt3 = 0x8cf000a0;
constexpr unsigned kUntranslated = 0x8cf00100;

std::string temp_path(const std::string& name) {
    return ::testing::TempDir() + "/session_" + std::to_string(getpid()) + "_" + name;
}

void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A title configuration for the demo program with the given entry (and region, when given).
std::string title(unsigned entry, unsigned load = 0x8cf00000,
                  const std::string& binary = kDemoBinary, const std::string& region = "") {
    char text[512];
    const std::string region_line = region.empty() ? "" : "region = \"" + region + "\"\n";
    std::snprintf(text, sizeof text,
                  "[game]\nid = \"demo\"\ntitle = \"Demo\"\n%s[binary]\npath = \"%s\"\n"
                  "load_address = 0x%08x\nentry = 0x%08x\n",
                  region_line.c_str(), binary.c_str(), load, entry);
    static int serial = 0;
    const std::string path = temp_path("title_" + std::to_string(serial++) + ".toml");
    write_file(path, text);
    return path;
}

size_t count_of(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::string usage_text() {
    StreamCapture s;
    usage(TAVUN_BOOT_PATH, s.stream());
    return s.text();
}

// Standard error after the launcher's own line about the console.
std::string after_launcher(const std::string& err) {
    const std::string line = "tavun desktop: ";
    if (err.rfind(line, 0) != 0) return err;
    return err.substr(err.find('\n') + 1);
}

TEST(Session, HelpPrintsTheUsageAndBuildsNothing) {
    const ProgramRun run = run_program({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, usage_text());
    EXPECT_EQ(after_launcher(run.err), "");
}

TEST(Session, OptionErrorsEndWithStatusTwo) {
    const std::string config = title(kFrames);
    ProgramRun run = run_program({"--config", config, "--bogus"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(after_launcher(run.err), "unknown option: --bogus\n\n" + usage_text());
    EXPECT_EQ(run.out, "");
    run = run_program({"--config", config, "--max-frames"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(after_launcher(run.err), "unknown option: --max-frames\n\n" + usage_text());
    run = run_program({"--config", config, "--dump", "memory.bin"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(after_launcher(run.err),
              "--dump takes ADDR:LEN (for example 0x8c010000:64), not memory.bin\n");
    EXPECT_EQ(run.out, "");
}

TEST(Session, FrameLimitStopsAHeadlessRunWithItsReport) {
    const ProgramRun run = run_program({"--config", title(kFrames), "--max-frames", "60"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("launch: original arcade game\nstop: frame limit\n"), std::string::npos)
        << run.out;
    // One vblank interrupt per frame, each counted by the guest's handler.
    EXPECT_NE(run.out.find(", 60 frames, pc 0x8cf0"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("interrupts delivered: 60 (max nesting 1)"), std::string::npos)
        << run.out;
    EXPECT_TRUE(std::regex_search(run.out, std::regex("guest: 1\\.00[0-9] s \\(\\d+ cycles\\)")))
        << run.out;
    EXPECT_TRUE(std::regex_search(run.out, std::regex("host: [0-9.]+ s \\([0-9.]+x real time\\)")));
}

TEST(Session, DemoSceneRendersEveryFrameSoundsAndWritesItsCount) {
    // The title README runs: one display list per frame (the frame limit stops the last one
    // before its render), a tone keyed on once a second, a serial line every 60 frames.
    const ProgramRun run =
        run_program({"--config", kDemoDir + "/demo.toml", "--max-frames", "120"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(" TA chunks, 120 list inits, 119 renders (119 done)"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("mixer: 2 key-ons, "), std::string::npos) << run.out;
    EXPECT_TRUE(std::regex_search(run.out, std::regex(", [1-9][0-9]+ of [0-9]+ samples non-zero")))
        << run.out;
    EXPECT_NE(run.out.find("serial output (31 bytes):\ndemo: frame 60\ndemo: frame 120\n"),
              std::string::npos)
        << run.out;
}

// Headless replay verification: the damaged replays are reported, a well-formed one that the
// demo title (which never reaches the game's frame point) cannot start is not verified; the run
// writes the report and exits 1.
TEST(Session, HeadlessReplayVerificationWritesItsReport) {
    const std::string folder = temp_path("replays");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/a_garbage.tur") << "not a replay at all";
    std::ofstream(folder + "/b_empty.tur");
    TavunReplayFile good;
    good.meta = {{"version", "9.9.1"}, {"frames", "3"}};
    good.state.assign(64, 7);
    good.input_snap.assign(kTavunInputSnapBytes, 0);
    good.cheat_state.assign(80, 0);
    good.inputs = {0xffffffffu, 0xffffffffu, 0xffffffffu};
    good.hashes = {1, 2, 3};
    std::string error;
    ASSERT_TRUE(tavun_replay_write_file(folder + "/c_good.tur", good, error)) << error;
    const std::string report_path = ::testing::TempDir() + "/logs/verificacion-replays.txt";
    std::filesystem::remove(report_path);

    const ProgramRun run =
        run_program({"--config", kDemoDir + "/demo.toml", "--verificar-replays", folder});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.out.find("stop: verificacion de repeticiones terminada"), std::string::npos) << run.out;
    const std::string report = file_text(report_path);
    EXPECT_NE(report.find("PROBLEMA  a_garbage.tur  0 cuadros: no se pudo abrir: CANNOT READ THIS REPLAY\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("PROBLEMA  b_empty.tur"), std::string::npos) << report;
    EXPECT_EQ(report.find("c_good.tur"), std::string::npos) << report;
    EXPECT_NE(report.find("resultado: 0 iguales, 2 con problema, sin verificar 1 ("), std::string::npos) << report;
    EXPECT_NE(run.err.find("verificacion: c_good.tur sin verificar: el juego no llega a su punto de cuadro"),
              std::string::npos)
        << run.err;
    std::filesystem::remove_all(folder);
}

// Netplay asked for on a title that never reaches the game's frame point: the run ends saying
// that no session started and why.
TEST(Session, NetplayRequestWithoutTheFramePointSaysNoSessionStarted) {
    const std::uint16_t port = 47000 + static_cast<std::uint16_t>(getpid() % 1000);
    const std::string request = "player=0,port=" + std::to_string(port) + ",peer=127.0.0.1:" + std::to_string(port + 1);
    setenv("TAVUN_NET", request.c_str(), 1);
    const ProgramRun run = run_program({"--config", kDemoDir + "/demo.toml", "--max-frames", "30"});
    unsetenv("TAVUN_NET");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("tavun red: no empezo ninguna sesion: el juego nunca llego a su punto de cuadro "
                           "(0x8c023128), asi que corrio solo y sin red\n"),
              std::string::npos)
        << run.err;
    const ProgramRun plain = run_program({"--config", kDemoDir + "/demo.toml", "--max-frames", "30"});
    EXPECT_EQ(plain.err.find("no empezo ninguna sesion"), std::string::npos) << plain.err;
}

TEST(Session, TimeLimitStopsAtTheGuestSecond) {
    const ProgramRun run = run_program({"--config", title(kFrames), "--max-seconds", "2"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("stop: time limit\nguest: 2.000 s (4000"), std::string::npos) << run.out;
    // Both limits reached by the same check: the frame limit wins.
    const ProgramRun both =
        run_program({"--config", title(kFrames), "--max-seconds", "1", "--max-frames", "59"});
    EXPECT_NE(both.out.find("stop: frame limit"), std::string::npos) << both.out;
}

TEST(Session, EndingsAndTheirStatuses) {
    ProgramRun run = run_program({"--config", title(kReturn)});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("stop: returned from the entry function\n"), std::string::npos);

    run = run_program({"--config", title(kFault)});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.err.find("fault: unimplemented instruction 0xfffd at 0x8cf00060 (hooks at fault: "),
        std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("stop: fault\n"), std::string::npos) << run.out;

    run = run_program({"--config", title(kTaAt5), "--stop-on-ta", "--max-frames", "100"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("stop: first TA FIFO data\n"), std::string::npos) << run.out;

    run = run_program({"--config", title(kFrames), "--stop-on-ta", "--max-frames", "10"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("stop: frame limit\n"), std::string::npos);
}

TEST(Session, SetUpErrorsEndWithStatusTwoAndNoReport) {
    const std::string flash = temp_path("short_flash.bin");
    write_file(flash, std::string(131071, '\0'));
    const std::string card = temp_path("not_a_card.bin");
    write_file(card, "tiny");
    const std::string big = temp_path("big.bin");
    write_file(big, std::string(0x20, '\0'));
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string missing_binary = temp_path("missing.bin");
    const std::vector<Case> cases = {
        {{"--config", temp_path("missing.toml")}, ""},
        {{"--config", title(kFrames, 0x8cf00000, missing_binary)},
         "cannot read " + missing_binary + "\n"},
        {{"--config", title(kFrames, 0x8cffffe8, big)},
         big + " does not fit in RAM: 32 bytes at 0x8cffffe8 run past the end of the 16 MiB\n"},
        {{"--config", title(kUntranslated)}, "no translated function at entry 0x8cf00100\n"},
        {{"--config", title(kFrames), "--flash", flash},
         "--flash " + flash + ": expected 131072 bytes, got 131071\n"},
        {{"--config", title(kFrames), "--flash", temp_path("no_flash.bin")},
         "--flash " + temp_path("no_flash.bin") + ": expected 131072 bytes, got 0\n"},
        {{"--config", title(kFrames), "--vmu", card},
         card +
             " is not a memory card image: a card is exactly 131072 bytes.\nRefusing to touch it. "
             "Point --vmu at a card, or at a path that does not exist yet and one will be made.\n"},
        {{"--config", title(kFrames), "--vmu", temp_path("no_card.bin"), "--no-create-vmu"},
         "no memory card at " + temp_path("no_card.bin") + " (drop --no-create-vmu to make one)\n"},
        {{"--config", title(kFrames), "--write-hash", "/nonexistent/dir/h.txt"},
         "cannot write /nonexistent/dir/h.txt\n"},
        {{"--config", title(kFrames), "--window"}, "window: "},
    };
    for (const Case& c : cases) {
        const ProgramRun run = run_program(c.args);
        EXPECT_EQ(run.status, 2) << c.args[1];
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("stop: "), std::string::npos) << run.out;
    }
    EXPECT_EQ(file_text(card), "tiny");  // a file that is not a card is left alone
    // A title that fits exactly is copied in.
    const ProgramRun fits =
        run_program({"--config", title(kFrames, 0x8cffffe0, big), "--max-frames", "1"});
    EXPECT_EQ(fits.err.find("does not fit"), std::string::npos);
}

TEST(Session, AnExceptionDuringSetUpIsAFaultLineAndStatusTwo) {
    // Too little address space: the smallest limit (in steps of 8 MiB) under which the program
    // loads at all leaves no room for the watchdog thread's stack or the machine's 26 MiB of
    // memories, so set-up fails.
    ProgramRun run;
    for (long limit = 8 * 1024; limit < 1024 * 1024; limit += 8 * 1024) {
        run = run_program({"--config", title(kFrames), "--max-frames", "10"}, limit);
        if (run.status != 127) break;  // 127: the loader itself ran out of room
    }
    EXPECT_EQ(run.status, 2) << run.err;
    // The hang watchdog's thread or the memories: whichever fails first.
    EXPECT_TRUE(std::regex_search(
        run.err, std::regex("^fault: .+ \\(during set-up\\)\n", std::regex::multiline)))
        << run.err;
    EXPECT_EQ(run.err.find("terminate"), std::string::npos);
    EXPECT_EQ(run.out.find("stop: "), std::string::npos);
}

TEST(Session, SoftResetsRestartInProcessUntilTheGuardRefuses) {
    const ProgramRun run = run_program({"--config", title(kResetAt30), "--max-frames", "100"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(count_of(run.err,
                       "tavun: el juego pidio un reinicio del sistema (SB_SFRES); reiniciando\n"),
              11u);
    EXPECT_EQ(count_of(run.err, "tavun: reiniciando el juego dentro del mismo proceso\n"), 10u);
    EXPECT_EQ(count_of(run.out, "stop: game restart requested\n"), 10u);
    EXPECT_NE(
        run.err.find("tavun restart: 10 reinicios seguidos con sesiones muy cortas; no se "
                     "reinicia otra vez\ntavun: no se pudo reiniciar; el juego sigue en espera\n"),
        std::string::npos);
    // The eleventh run goes on to its limit.
    EXPECT_EQ(count_of(run.out, "stop: frame limit\n"), 1u);
    EXPECT_EQ(count_of(run.out, "launch: original arcade game\n"), 11u);
}

TEST(Session, RestartsSaveTheConsoleFlashFirst) {
    const std::string flash = temp_path("persist_flash.bin");
    write_file(flash, std::string(131072, '\x5a'));
    const ProgramRun run = run_program(
        {"--config", title(kResetAt30), "--max-frames", "40", "--flash", flash, "--flash-persist"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(count_of(run.out, "flash: loaded " + flash + "\n"), 11u);
    // Each restart saves it before the restart and again at its run's end; the last run once.
    EXPECT_EQ(count_of(run.err, "tavun flash: guardada en " + flash + "\n"), 21u);
    EXPECT_EQ(file_text(flash).size(), 131072u);
}

TEST(Session, ConsoleFlashIsFormattedForTheTitleRegion) {
    // Without a flash file the boot formats one; its factory text holds region, language and
    // broadcast as digits, in both copies.
    const struct {
        const char* region;
        const char* digits;
    } cases[] = {{"Japan", "010"}, {"USA", "110"}, {"Europe", "211"}, {"", "110"}};
    for (const auto& c : cases) {
        const std::string dump = temp_path(std::string("region_") + c.region + ".bin");
        const ProgramRun run =
            run_program({"--config", title(kFrames, 0x8cf00000, kDemoBinary, c.region),
                         "--max-frames", "2", "--dump-flash", dump});
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string flash = file_text(dump);
        ASSERT_EQ(flash.size(), 131072u) << c.region;
        for (size_t factory : {0x1A000u, 0x1A0A0u})
            EXPECT_EQ(flash.substr(factory, 16), std::string("00") + c.digits + "Dreamcast  ")
                << c.region << " at " << factory;
    }
}

TEST(Session, APlayersFlashImageIsNotReformattedByTheBoot) {
    // A flash whose factory area names no console is what the boot set-up would reformat; the
    // player's own image must still be what the guest sees.
    std::string image(131072, '\x22');
    image.replace(0x1A000, 16, "not a factory id");
    const std::string flash = temp_path("own_flash.bin"), dump = temp_path("own_flash_dump.bin");
    write_file(flash, image);
    const ProgramRun run = run_program(
        {"--config", title(kFrames), "--max-frames", "2", "--flash", flash, "--dump-flash", dump});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(file_text(dump) == image) << "the dumped flash differs from the player's image";
    EXPECT_TRUE(file_text(flash) == image);
}

TEST(Session, OutputFilesAndDumps) {
    const std::string hash = temp_path("hash.txt"), report = temp_path("report.txt");
    const std::string samples = temp_path("samples.txt"), wav = temp_path("sound.wav");
    const ProgramRun run = run_program(
        {"--config", title(kFrames), "--max-frames", "3", "--write-hash", hash, "--report", report,
         "--dump", "0x8cf00000:20", "--sample", "1000000", "--sample-file", samples, "--wav", wav});
    EXPECT_EQ(run.status, 0) << run.err;
    // The first words of the demo program, as assembled.
    const std::regex dump(
        "8cf00000: [0-9a-f]{8} [0-9a-f]{8} [0-9a-f]{8} [0-9a-f]{8}\n8cf00010: [0-9a-f]{8}\n");
    EXPECT_TRUE(std::regex_search(run.out, dump)) << run.out;
    EXPECT_NE(run.out.find("wrote " + hash + ": "), std::string::npos);

    const std::string hashes = file_text(hash);
    EXPECT_EQ(hashes.rfind("# frame cycles hash writes\n0 ", 0), 0u) << hashes;
    EXPECT_EQ(count_of(hashes, "\n"), 1u + 4u + 1u);  // header, frames 0 to 3, the last line

    const std::string report_text = file_text(report);
    EXPECT_EQ(report_text.rfind("stop: frame limit\n", 0), 0u);
    EXPECT_NE(run.out.find(report_text), std::string::npos);

    EXPECT_GE(count_of(file_text(samples), "\n"), 5u);  // one sample per 5 ms of guest time
    const std::string sound = file_text(wav);
    ASSERT_GE(sound.size(), 44u);
    EXPECT_EQ(sound.substr(0, 4), "RIFF");
    EXPECT_EQ(sound.substr(8, 8), "WAVEfmt ");
    EXPECT_NE(run.out.find("wrote " + wav + ": "), std::string::npos);
}

TEST(Session, SoundOutputWhenAskedFor) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ProgramRun run = run_program({"--config", title(kFrames), "--max-frames", "30", "--audio"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("audio: playing through the default device\n"), std::string::npos);
    EXPECT_NE(run.out.find("audio guarda: intacta\n"), std::string::npos);
    EXPECT_TRUE(
        std::regex_search(run.out, std::regex("audio: \\d+ samples played in \\d+ blocks")));
    EXPECT_NE(run.out.find("audio cortes: "), std::string::npos);

    run = run_program({"--config", title(kFrames), "--max-frames", "3", "--audio", "--no-audio"});
    EXPECT_EQ(run.out.find("audio"), std::string::npos);
    EXPECT_EQ(run.err.find("audio"), std::string::npos);

    // A device that cannot open: reported, and the run goes on silent.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    run = run_program({"--config", title(kFrames), "--max-frames", "3", "--audio"});
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("audio: SDL_InitSubSystem(audio): "), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("stop: frame limit\n"), std::string::npos);
    EXPECT_EQ(run.out.find("audio: "), std::string::npos);
}

TEST(Session, NetplayRunTakesTheConsoleFlashFromTheSaveFolder) {
    const std::string saves = temp_path("net_saves");
    mkdir(saves.c_str(), 0755);
    setenv("TAVUN_NET", "1", 1);
    setenv("TAVUN_SAVE_DIR", saves.c_str(), 1);
    ProgramRun run = run_program({"--config", title(kFrames), "--max-frames", "2"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("tavun red: flash de consola (ninguna)\n"), std::string::npos)
        << run.err;

    const std::string console = saves + "/console.bin";
    write_file(console, std::string(131072, '\x11'));
    run = run_program({"--config", title(kFrames), "--max-frames", "2", "--flash-persist",
                       "--dump-flash", temp_path("net_dump.bin")});
    unsetenv("TAVUN_NET");
    unsetenv("TAVUN_SAVE_DIR");
    EXPECT_NE(run.err.find("tavun red: flash de consola " + console + "\n"), std::string::npos);
    EXPECT_NE(run.out.find("flash: loaded " + console + "\n"), std::string::npos);
    // A netplay run never writes the console flash back.
    EXPECT_EQ(run.err.find("tavun flash: guardada"), std::string::npos);
    EXPECT_EQ(file_text(temp_path("net_dump.bin")), "");
}

TEST(Session, MemoryCardIsCreatedOnceThenLoaded) {
    const std::string card = temp_path("card.bin");
    unlink(card.c_str());
    ProgramRun run = run_program({"--config", title(kFrames), "--max-frames", "2", "--vmu", card});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("memory card " + card + ": created, formatted and empty\n"),
              std::string::npos);
    EXPECT_EQ(file_text(card).size(), 131072u);
    run = run_program({"--config", title(kFrames), "--max-frames", "2", "--vmu", card});
    EXPECT_NE(run.out.find("memory card " + card + ": formatted\n"), std::string::npos);
    EXPECT_NE(run.out.find("memory card: 0 block reads"), std::string::npos);  // in the report
}

TEST(Session, DeveloperSwitchesAnnounceThemselves) {
    // A bare address names the translated entry that starts there; one that starts none is refused.
    setenv("ORVEX_INTERP_FUNCS", "0x8cf00140:0x8cf00190,0x8cf00080,0x8cf01600,zz,0x8cf00100", 1);
    ProgramRun run = run_program({"--config", title(kFrames), "--max-frames", "5", "--replay"});
    unsetenv("ORVEX_INTERP_FUNCS");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("interpreting 2 named functions\n"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("ORVEX_INTERP_FUNCS: no translated function starts at 0x8cf01600\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("replay: comparing every function against the interpreter\n"),
              std::string::npos);
    EXPECT_TRUE(
        std::regex_search(run.out, std::regex("replay: \\d+ calls compared, \\d+ skipped")));
    run = run_program({"--config", title(kFrames), "--max-frames", "2", "--replay-self-check",
                       "--replay-only", "0x8cf00000,x"});
    EXPECT_NE(run.out.find("replay: comparing the named functions against the translated code "
                           "again (self-check)\n"),
              std::string::npos);
}

TEST(Session, DisplayListCaptureAndConfigurationSuggestions) {
    const std::string ta = temp_path("ta.bin"), suggestions = temp_path("suggest.toml");
    const ProgramRun run =
        run_program({"--config", title(kTaAt5), "--max-frames", "10", "--dump-ta", ta,
                     "--dump-ta-frame", "1", "--suggest-config", suggestions});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::regex_search(
        run.out,
        std::regex("wrote " + ta + ": render 1 at frame \\d+, 8 parameter words \\(1 chunks\\)\n")))
        << run.out;
    EXPECT_EQ(file_text(ta), std::string(32, '\0'));  // the guest's end-of-list block
    EXPECT_NE(run.out.find("PVR: 1 TA chunks, 1 list inits, 1 renders (1 done)"),
              std::string::npos);
    EXPECT_NE(run.out.find("wrote " + suggestions + ": "), std::string::npos);
    EXPECT_EQ(file_text(suggestions).rfind("# Suggested by ", 0), 0u);
}

TEST(Session, UnmappedAccessIsReportedOnceOrStopsTheRun) {
    ProgramRun run = run_program({"--config", title(kUnmappedAt3), "--max-frames", "10"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(count_of(run.err, "first unmapped access by frame "), 1u) << run.err;
    EXPECT_NE(run.err.find("  read4 0xb8000000 x1\n"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("stop: frame limit\n"), std::string::npos);

    setenv("ORVEX_STOP_ON_UNMAPPED", "", 1);
    run = run_program({"--config", title(kUnmappedAt3), "--max-frames", "10"});
    unsetenv("ORVEX_STOP_ON_UNMAPPED");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("unmapped read32 of 0xb8000000 at frame "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("  guest call chain: not available on this platform\n"),
              std::string::npos);
    EXPECT_EQ(run.err.find("first unmapped access by frame"), std::string::npos);
    EXPECT_NE(run.out.find("stop: first unmapped memory access\n"), std::string::npos);
}

TEST(Session, RunsThroughTheInterpreterToo) {
    const ProgramRun run =
        run_program({"--config", title(kFrames), "--max-frames", "20", "--interpret"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("stop: frame limit\n"), std::string::npos);
    EXPECT_NE(run.out.find("interrupts delivered: 20 "), std::string::npos) << run.out;
}

}  // namespace
}  // namespace orvex::test
