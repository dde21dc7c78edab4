// The whole translated program on the synthetic set: what the set holds for start-up, and a
// headless run from the boot entry through the session driver with scripted presses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gen/units.h"
#include "tests/app/program_run.h"

namespace orvex::test {
namespace {

const std::string kSet = SYNTHETIC_SET_DIR;
constexpr u32 kLoad = 0x8c010000;

std::vector<std::uint8_t> image() {
    std::ifstream in(kSet + "/config/extracted/tavun_payload.bin", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

u32 word_at(const std::vector<std::uint8_t>& bytes, u32 address) {
    const u32 at = address - kLoad;
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | u32(bytes[at + 3]) << 24;
}

TEST(SyntheticSet, ImageHoldsTheStartUpWordsAndTables) {
    const std::vector<std::uint8_t> bytes = image();
    ASSERT_EQ(bytes.size(), 1189920u);
    const struct {
        u32 address, value;
    } cases[] = {
        {0x8c1164b4, 0x8c00f400},                            // stack top: below the vector base
        {0x8c108b98, 0x8c390000},                            // heap start: above every record
        {0x8c0fc554, 0x8c0fc550}, {0x8c0fc554 + 4, 0x8c0fc54e},  // word copy: 0 and 4 bytes
        {0x8c0fc554 + 64, 0x8c0fc512},                       // word copy: 64 bytes
        {0x8c0fc5f4, 0x8c0fc5ee}, {0x8c0fc5f4 + 64, 0x8c0fc5ae},  // long copy: 0 and 64 bytes
        {0x8c109de8, 0x8c02194e}, {0x8c109df4, 0x8c021ad4},  // heap table: allocate, resize
        {0x8c108b9c, 0}, {0x8c108ba0, 0},                    // empty init array
        {0x8c121e84 + 8 * (29 - 16), 0xa05f6900},            // V-blank in: SB_ISTNRM bit 3
        {0x8c121e84 + 8 * (29 - 16) + 4, 1u << 3},
        {0x8c121e84 + 8 * (26 - 16) + 4, 1u << 1},           // strip-buffer hazard: SB_ISTERR bit 1
        {0x8c121d04 + 12, 0x8c03836a}, {0x8c121d04 + 36, 0x8c0383a0},  // ring source: destroy, count
        {0x8c122030 + 20, 0x8c04cef6},                       // voice output factory: create
    };
    for (const auto& c : cases) EXPECT_EQ(word_at(bytes, c.address), c.value) << std::hex << c.address;
}

TEST(SyntheticSet, VectorCodeSourcesHoldTheRelocatedRowsHalfwords) {
    const std::vector<std::uint8_t> bytes = image();
    // Where the kernel's exception set-up copies each relocated row from.
    const struct {
        u32 dest, source;
    } rows[] = {{0x8c00f400, 0x8c0399ec}, {0x8c00f404, 0x8c0399f0}, {0x8c00f500, 0x8c039958},
                {0x8c00f800, 0x8c039958}, {0x8c00fa00, 0x8c039990}, {0x8c00fa0c, 0x8c03999c}};
    for (const auto& row : rows) {
        const sh4::FunctionEntry* entry = nullptr;
        for (const gen::UnitTable& unit : gen::units())
            for (const gen::Row& r : unit.rows)
                if (r.entry.address == row.dest) entry = &r.entry;
        ASSERT_NE(entry, nullptr) << std::hex << row.dest;
        ASSERT_NE(entry->signature, nullptr);
        for (u32 i = 0; i < entry->signature_length; ++i) {
            const u32 at = row.source - kLoad + 2 * i;
            EXPECT_EQ(bytes[at] | bytes[at + 1] << 8, entry->signature[i])
                << std::hex << row.dest << " halfword " << i;
        }
    }
}

// Runs the whole program headless on the set for 300 frames with coin, start, a direction and
// a button pressed. Start-up runs from the boot entry through the C run-time entry, the kernel's
// exception set-up copies the vector code (which the end-of-run report finds again in RAM), each
// frame's V-blank interrupt is taken and acknowledged, and the kernel switches guest threads.
// The stop and the untranslated targets the run reached, with their callers, are printed.
// A run of the whole program on the set with scripted presses and a fixed clock seed; each run
// gets a fresh save folder, so the BIOS flash starts erased. `extra` adds options.
ProgramRun whole_run(const std::string& frames, const std::vector<std::string>& extra = {}) {
    static int serial = 0;
    const std::string saves = ::testing::TempDir() + "/whole_saves_" + std::to_string(getpid()) +
                              "_" + std::to_string(serial++);
    std::filesystem::remove_all(saves);
    setenv("TAVUN_DECRYPTED_DIR", (kSet + "/data").c_str(), 1);
    setenv("TAVUN_SAVE_DIR", saves.c_str(), 1);
    std::vector<std::string> args = {"--config", kSet + "/config/synthetic.toml", "--max-frames",
                                     frames, "--rtc-seed", "1000000000", "--press",
                                     "coin@60,start@120,right@180,lp@200"};
    args.insert(args.end(), extra.begin(), extra.end());
    ProgramRun run = run_program(args);
    unsetenv("TAVUN_STATE_HASH");
    std::filesystem::remove_all(saves);
    return run;
}

TEST(WholeRun, StartsFromTheBootEntryAndTakesOneInterruptPerFrame) {
    const ProgramRun run = whole_run("300");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("stop: frame limit\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find("no translated function"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("launch: original arcade game\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("tavun cart: Atomiswave cart mapped"), std::string::npos) << run.out;
    for (const char* dest : {"dest = 0x8C00F500", "dest = 0x8C00F800", "dest = 0x8C00FA00"})
        EXPECT_NE(run.out.find(dest), std::string::npos) << dest << "\n" << run.out;
    EXPECT_NE(run.out.find("interrupts delivered: "), std::string::npos) << run.out;
    // One V-blank interrupt per frame (each acknowledged), and the guest kernel switching threads.
    EXPECT_NE(run.out.find("interrupts delivered: 299 "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("task-switching RTEs: 0\n"), std::string::npos) << run.out;
    const size_t stop = run.out.find("stop: ");
    const size_t targets = run.out.find("untranslated call targets:");
    ASSERT_NE(stop, std::string::npos) << run.out;
    ASSERT_NE(targets, std::string::npos) << run.out;
    std::printf("%s%s", run.out.substr(stop, run.out.find('\n', stop) + 1 - stop).c_str(),
                run.out.substr(targets, run.out.find("unmapped memory", targets) - targets).c_str());
}

// Two runs with the same options hash every frame's state (RAM, video RAM, CPU, sound RAM) and
// every guest write alike.
TEST(WholeRun, TwoRunsWithTheSameOptionsHashEveryFrameAlike) {
    std::vector<std::string> state, writes;
    for (int i = 0; i < 2; ++i) {
        const std::string base = ::testing::TempDir() + "/whole_hash_" + std::to_string(getpid()) +
                                 "_" + std::to_string(i);
        setenv("TAVUN_STATE_HASH", (base + ".state").c_str(), 1);
        const ProgramRun run = whole_run("150", {"--write-hash", base + ".writes"});
        ASSERT_EQ(run.status, 0) << run.err;
        state.push_back(file_text(base + ".state"));
        writes.push_back(file_text(base + ".writes"));
        std::filesystem::remove(base + ".state");
        std::filesystem::remove(base + ".writes");
    }
    // A heading line, then frames 0 to 149 (the limit stops the run as frame 150 begins).
    EXPECT_EQ(std::count(state[0].begin(), state[0].end(), '\n'), 151) << state[0];
    EXPECT_GT(std::count(writes[0].begin(), writes[0].end(), '\n'), 150) << writes[0];
    EXPECT_EQ(state[0], state[1]);
    EXPECT_EQ(writes[0], writes[1]);
}

}  // namespace
}  // namespace orvex::test
