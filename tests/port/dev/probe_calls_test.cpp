// The guest execution probe installed in calls-only and normal mode: its log, the call and return
// hooks with their snapshots, the note functions and the withdrawal at the end of a run.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "port/dev/hooks.h"
#include "port/dev/probe/log.h"
#include "port/dev/probes.h"
#include "port/dev/traces.h"
#include "port/native/probe_notes.h"
#include "runtime/machine/system.h"
#include "tests/port/dev/file_lines.h"
#include "tests/port/scoped_env.h"
#include "tests/port/temp_folder.h"

namespace {

using orvex::u32;
namespace fs = std::filesystem;

struct ProbeRun : testing::Test {
    TempFolder dir;
    ScopedEnv env{{"TAVUN_UNI_PROBE_DIR", dir.path().c_str()},
                  {"TAVUN_UNI_ACTION_SELECTOR_TRACE", nullptr},
                  {"TAVUN_UNI_TRACE_CALLS", "8c010000,8c020000"},
                  {"TAVUN_UNI_CALLS_ONLY", ""},
                  {"TAVUN_UNI_TRACE_CALL_SNAPSHOT_COUNT", nullptr},
                  {"TAVUN_UNI_TRACE_CALL_RETURN_SNAPSHOT_COUNT", nullptr},
                  {"TAVUN_UNI_TRACE_CALL_SNAPSHOT_R4", nullptr},
                  {"TAVUN_UNI_TRACE_CALL_SNAPSHOT_R4_TARGET", nullptr},
                  {"TAVUN_UNI_TRACE_CALL_RETURN_CALLER", nullptr},
                  {"TAVUN_UNI_TRACE_CALL_RETURN_METADATA_ONLY", nullptr},
                  {"TAVUN_UNI_TRACE_CALL_RETURN_FRAME_ANCHOR", nullptr},
                  {"TAVUN_UNI_RELATIVE", nullptr},
                  {"TAVUN_UNI_ANIM_TRACE", nullptr},
                  {"TAVUN_UNI_SEC4_TRACE", nullptr},
                  {"TAVUN_UNI_SELECTOR_TRACE", nullptr},
                  {"TAVUN_ENTRY_TRACE", nullptr},
                  {"TAVUN_ENTRY_TRACE_ALL_FRAMES", nullptr}};
    orvex::System m;

    ProbeRun() {
        tavun::hooks::begin_run();
        orvex::sh4::guest_call_hook = nullptr;
        orvex::sh4::guest_call_return_hook = nullptr;
        write("window.txt", "100 200");
        for (int n : {1, 2, 3, 4, 5, 10, 11, 19}) write("sec" + std::to_string(n) + ".bin", std::string(16, 'x'));
    }
    ~ProbeRun() override { tavun::hooks::begin_run(); }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
    }
    std::string install() {
        testing::internal::CaptureStderr();
        tavun_install_uni_probe(m);
        return testing::internal::GetCapturedStderr();
    }
    void call(u32 target) { orvex::sh4::guest_call_hook(m.ctx, m.memory, target); }
    void ret(u32 target, u32 caller, u32 pr) {
        orvex::sh4::guest_call_return_hook(m.ctx, m.memory, target, caller, pr);
    }
    std::vector<std::string> lines(const char* name = "events.ndjson") const { return file_lines(dir.path() / name); }
};

TEST_F(ProbeRun, CallsOnlyLogsEveryCallAndSnapshotsUpToTheLimit) {
    env.set("TAVUN_UNI_TRACE_CALL_SNAPSHOT_COUNT", "2");
    EXPECT_EQ(install(), "UNI probe: calls only, all-session trace, no scheduler/read/write observers\n");
    EXPECT_EQ(tavun::probe::active_probe, nullptr);
    m.spg.state.frames = 7;
    m.ctx.cycles = 1000;
    m.ctx.pc = 0x8c000100;
    m.ctx.pr = 0x8c000104;
    m.ctx.r[4] = 4;
    m.ctx.r[15] = 0x8c0ffff0;
    m.ctx.sr = 0x40000000;
    m.ctx.fpscr = 0x40001;
    m.ctx.deadline = ~0ull;  // nothing due
    for (int i = 0; i < 3; ++i) call(0x8c010000);
    call(0x8c030000);  // not listed
    const auto got = lines();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], R"({"kind":"header","sampling":"guest-call-hook","scope":"all-session-direct-and-indirect-calls"})");
    EXPECT_EQ(got[1], R"({"kind":"guest_call","frame":7,"cycles":1000,"target":2348875776,"caller":2348810496,)"
                      R"("pr":2348810500,"r4":4,"r5":0,"r6":0,"r7":0,"sp":2349858800,)"
                      R"("snapshot":"call-8c010000-8c000100-0"})");
    EXPECT_NE(got[2].find(R"("snapshot":"call-8c010000-8c000100-1"})"), std::string::npos);
    EXPECT_NE(got[3].find(R"("snapshot":""})"), std::string::npos);
    EXPECT_EQ(fs::file_size(dir.path() / "call-8c010000-8c000100-1.ram"), 0x1000000u);
    EXPECT_EQ(fs::file_size(dir.path() / "call-8c010000-8c000100-1.cpu.bin"), 296u);
    EXPECT_FALSE(fs::exists(dir.path() / "call-8c010000-8c000100-2.ram"));
    const std::string meta = TempFolder::read(dir.path() / "call-8c010000-8c000100-0.json");
    EXPECT_EQ(meta,
              "{\n  \"target\": 2348875776,\n  \"caller\": 2348810496,\n  \"pr\": 2348810500,\n  \"frame\": 7,\n"
              "  \"cycles\": 1000,\n  \"r\": [0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2349858800],\n"
              "  \"r_bank\": [0, 0, 0, 0, 0, 0, 0, 0],\n  \"sr\": 1073741824,\n  \"fpscr\": 262145,\n  \"pc\": 2348810496,\n"
              "  \"next_event\": 18446744073709551615,\n  \"ram\": \"call-8c010000-8c000100-0.ram\",\n"
              "  \"cpu\": \"call-8c010000-8c000100-0.cpu.bin\"\n}\n");
}

TEST_F(ProbeRun, R4FilterAppliesToItsTargetOnly) {
    env.set("TAVUN_UNI_TRACE_CALL_SNAPSHOT_COUNT", "10");
    env.set("TAVUN_UNI_TRACE_CALL_SNAPSHOT_R4", "5");
    env.set("TAVUN_UNI_TRACE_CALL_SNAPSHOT_R4_TARGET", "0x8c010000");
    install();
    struct Case {
        u32 target, r4;
        bool snapshot;
    };
    const Case cases[] = {{0x8c020000, 1, true}, {0x8c010000, 1, false}, {0x8c010000, 5, true}};
    for (const Case& c : cases) {
        m.ctx.r[4] = c.r4;
        call(c.target);
    }
    const auto got = lines();
    ASSERT_EQ(got.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(got[i + 1].find(R"("snapshot":"")") == std::string::npos, cases[i].snapshot) << got[i + 1];
    }
}

TEST_F(ProbeRun, ReturnsWithMetadataOnlySnapshotsAndCallerFilter) {
    env.set("TAVUN_UNI_TRACE_CALL_RETURN_SNAPSHOT_COUNT", "1");
    env.set("TAVUN_UNI_TRACE_CALL_RETURN_METADATA_ONLY", "");
    env.set("TAVUN_UNI_TRACE_CALL_RETURN_CALLER", "0x8c000100");
    env.set("TAVUN_UNI_TRACE_CALL_RETURN_FRAME_ANCHOR", "0x8c200000x");  // not a whole number: r15 is used
    install();
    const u32 sp = 0x8c0fff00, actor = 0x8c300000;
    auto poke = [&](u32 a, u32 v) { std::memcpy(m.memory.ram.get() + (a & 0xffffff), &v, 4); };
    poke(sp + 24, 0x0a000000);
    poke(sp + 0x84, actor);
    poke(actor + 1500, 77);
    m.ctx.r[15] = sp;
    m.ctx.r[0] = 3;
    ret(0x8c010000, 0x8c000200, 0x8c000204);  // another caller: no line
    ret(0x8c010000, 0x8c000100, 0x8c000104);
    ret(0x8c010000, 0x8c000100, 0x8c000104);  // limit reached
    const auto got = lines();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1], R"({"kind":"guest_call_return","frame":0,"cycles":0,"target":2348875776,"caller":2348810496,)"
                      R"("return_pc_at_entry":2348810500,"post_sp":2349858560,"snapshot":"return-8c010000-8c000100-0"})");
    EXPECT_NE(got[2].find(R"("snapshot":""})"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.path() / "return-8c010000-8c000100-0.ram"));
    const std::string meta = TempFolder::read(dir.path() / "return-8c010000-8c000100-0.json");
    EXPECT_NE(meta.find("  \"frame_anchor\": 2349858560,\n  \"sp24\": 167772160,\n  \"sp24_valid\": true,\n"
                        "  \"guard_08000000\": true,\n  \"guard_02000000\": true,\n  \"actor\": 2351955968,\n"
                        "  \"actor_valid\": true,\n  \"actor_1500\": 77,\n  \"actor_1500_valid\": true,\n"
                        "  \"post_r\": [3, "),
              std::string::npos)
        << meta;
    EXPECT_NE(meta.find("  \"ram\": \"\",\n  \"cpu\": \"\"\n}\n"), std::string::npos) << meta;

    // An anchor outside main RAM reads nothing.
    env.set("TAVUN_UNI_TRACE_CALL_RETURN_FRAME_ANCHOR", "0xfffffff0");
    ret(0x8c020000, 0x8c000100, 0x8c000104);
    const std::string outside = TempFolder::read(dir.path() / "return-8c020000-8c000100-0.json");
    EXPECT_NE(outside.find("  \"sp24\": 0,\n  \"sp24_valid\": false,\n  \"guard_08000000\": false,\n"
                           "  \"guard_02000000\": false,\n  \"actor\": 0,\n  \"actor_valid\": false,\n"
                           "  \"actor_1500\": 0,\n  \"actor_1500_valid\": false,\n"),
              std::string::npos)
        << outside;
}

TEST_F(ProbeRun, ASnapshotThatCannotBeWrittenEndsTheRun) {
    env.set("TAVUN_UNI_TRACE_CALL_SNAPSHOT_COUNT", "1");
    install();
    fs::create_directory(dir.path() / "call-8c010000-00000000-0.ram");  // a folder in the file's place
    try {
        call(0x8c010000);
        FAIL() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "UNI probe: failed to write guest-call RAM image");
    }
}

TEST_F(ProbeRun, NormalModeNotesAndTheirWithdrawal) {
    env.set("TAVUN_UNI_CALLS_ONLY", nullptr);
    env.set("TAVUN_UNI_ANIM_TRACE", "");
    env.set("TAVUN_UNI_SEC4_TRACE", "");
    env.set("TAVUN_UNI_SELECTOR_TRACE", "");
    EXPECT_EQ(install(), "UNI probe: frames 100..200, output " + dir.path().string() + "/events.ndjson\n");
    ASSERT_NE(tavun::probe::active_probe, nullptr);
    m.spg.state.frames = 9;
    m.ctx.cycles = 55;
    tavun_uni_probe_note_entry(0x8c055784, "uni_request_transfer");
    tavun_uni_probe_note_callee(0x8c055800, "request_send");
    ASSERT_TRUE(tavun_anim_load_trace && tavun_sec4_lookup_trace && tavun_scene_selector_trace);
    tavun_anim_load_trace(0x8c2abc00, 0x1ffff, 0x8c001000, 0xff, 2, 1);
    tavun_anim_load_trace(0x8c2abc00, 3, 0, 0, 2, 1);
    tavun_sec4_lookup_trace(1, 2, 3, 0x1000, 5, 6, 0, 0);
    tavun_sec4_lookup_trace(1, 2, 3, 0x0fff, 5, 6, 7, 8);
    tavun_scene_selector_trace(1, 2, 3, 4, 5);
    const auto got = lines();
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(got[0], R"({"kind":"header","pc_kind":"context-last-call-or-poll","sampling":"scheduler-on-frame-change",)"
                      R"("read_pc":"exact-when-tagged-otherwise-zero","read_limit":200000})");
    EXPECT_EQ(got[1], R"({"kind":"override_entry","frame":9,"cycles":55,"address":2349160324,"name":"uni_request_transfer"})");
    EXPECT_EQ(got[2], R"({"kind":"tramo_callee","frame":9,"cycles":55,"address":2349160448,"name":"request_send"})");
    EXPECT_EQ(got[3], R"({"kind":"anim_load","frame":9,"actor":0x8C2ABC00,"action":131071,"table":0x8C001000,)"
                      R"("descriptor":0xFF,"selector":2,"variant":1,"empty_table":false,"action_fits":false})");
    EXPECT_NE(got[4].find(R"("table":0x0,"descriptor":0x0,"selector":2,"variant":1,"empty_table":true,"action_fits":false})"),
              std::string::npos);
    EXPECT_EQ(got[5], R"({"kind":"sec4_lookup","frame":9,"descriptor":1,"selector":2,"variant":3,)"
                      R"("scratch_descriptor":4096,"scratch_base":5,"row":6,"result":0,"entries":0,"blocked":true})");
    EXPECT_NE(got[6].find(R"("blocked":false})"), std::string::npos);
    EXPECT_EQ(got[7], R"({"kind":"scene_selector","frame":9,"selected":1,"activity":2,"combined":3,"side_bits":4,"range":5})");

    tavun::hooks::end_run();
    EXPECT_EQ(tavun::probe::active_probe, nullptr);
    EXPECT_EQ(tavun_anim_load_trace, nullptr);
    EXPECT_EQ(tavun_sec4_lookup_trace, nullptr);
    EXPECT_EQ(tavun_scene_selector_trace, nullptr);
    tavun_uni_probe_note_entry(1, "after the run");
    EXPECT_EQ(lines().size(), 8u);
}

TEST_F(ProbeRun, ProbeTakesTheCallHooksAndTheTracesLayerOverIt) {
    int outside = 0;
    orvex::sh4::guest_call_hook = [&](auto&, auto&, u32) { ++outside; };
    const std::string entries = (dir.path() / "entry.ndjson").string();
    env.set("TAVUN_ENTRY_TRACE", entries.c_str());
    env.set("TAVUN_ENTRY_TRACE_ALL_FRAMES", "0:10");
    install();
    tavun_install_entry_trace(m);
    EXPECT_EQ(tavun::hooks::call_layers(), 1);
    call(0x8c010000);
    EXPECT_EQ(outside, 0) << "the probe replaced the earlier occupant";
    EXPECT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines("entry.ndjson").size(), 1u) << "the entry trace runs after the probe";

    tavun::hooks::end_run();  // the run ends: the earlier occupant is back
    call(0x8c010000);
    EXPECT_EQ(outside, 1);
    EXPECT_EQ(lines().size(), 2u);
    orvex::sh4::guest_call_hook = nullptr;
}

TEST_F(ProbeRun, InstallationFaults) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> arrange;
        std::string error;
    };
    const Case cases[] = {
        {"no window", [](const fs::path& d) { fs::remove(d / "window.txt"); }, "UNI probe: invalid window.txt"},
        {"a section is gone", [](const fs::path& d) { fs::remove(d / "sec19.bin"); }, "UNI probe: missing section file"},
        {"log cannot open", [](const fs::path& d) { fs::create_directory(d / "events.ndjson"); },
         "UNI probe: cannot open event log"},
    };
    for (const Case& c : cases) {
        TempFolder fresh;
        env.set("TAVUN_UNI_PROBE_DIR", fresh.path().c_str());
        std::ofstream(fresh.path() / "window.txt") << "1 2";
        for (int n : {1, 2, 3, 4, 5, 10, 11, 19})
            std::ofstream(fresh.path() / ("sec" + std::to_string(n) + ".bin")) << std::string(16, 'x');
        c.arrange(fresh.path());
        try {
            tavun_install_uni_probe(m);
            ADD_FAILURE() << c.name << ": no throw";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), c.error) << c.name;
        }
    }
}

}  // namespace
