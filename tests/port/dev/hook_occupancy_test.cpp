// Every developer tool on at once, installed in the device wiring's order: who holds which hook,
// in which order the tools' work runs on a guest call, and what the end of the run gives back.

#include <gtest/gtest.h>

#include "port/dev/ta_list/trace.h"
#include "port/dev/traces.h"
#include "tests/port/dev/probe_rig.h"

namespace {

using orvex::u32;

constexpr u32 kBindTexture = 0x8c01307c, kTextHandler = 0x8c0e8b8c, kFightSceneEntry = 0x8c0ca038;

struct EveryTool : testing::Test {
    ProbeRig rig;
    int outside_calls = 0;

    EveryTool() {
        const auto path = [this](const char* name) { return (rig.dir.path() / name).string(); };
        rig.env.set("TAVUN_UNI_TRACE_CALLS", "8c01307c,8c0e8b8c,8c0ca038");
        rig.env.set("TAVUN_LAUNCH_TRACE", "");
        rig.env.set("TAVUN_ENTRY_TRACE", path("entry.ndjson").c_str());
        rig.env.set("TAVUN_ENTRY_TRACE_ALL_FRAMES", nullptr);
        rig.env.set("TAVUN_ENTRY_DUMP_DIR", nullptr);
        rig.env.set("TAVUN_UPLOAD_DUMP", nullptr);
        rig.env.set("TAVUN_READ_WATCH", "");
        rig.env.set("TAVUN_MMIO_WRITE_WATCH", nullptr);
        rig.env.set("TAVUN_TA_LIST_TRACE", path("ta.ndjson").c_str());
        rig.env.set("TAVUN_TA_LIST_FRAMES", "0:1000");
        rig.env.set("TAVUN_TA_LIST_WATCH", nullptr);
        rig.env.set("TAVUN_TA_LIST_RESOLVE", nullptr);
        rig.env.set("TAVUN_TEXT_PROBE", "");
        orvex::sh4::guest_call_hook = [this](auto&, auto&, u32) { ++outside_calls; };
        // The device wiring's order.
        rig.install();
        tavun_install_launch_trace(rig.m);
        tavun_install_entry_trace(rig.m);
        tavun_install_read_watch(rig.m);
        tavun_install_mmio_watch(rig.m);
        tavun_install_ta_list_trace(rig.m);
        tavun_install_text_probe(rig.m);
    }
    ~EveryTool() override { orvex::sh4::guest_call_hook = nullptr; }

    void call(u32 target) { orvex::sh4::guest_call_hook(rig.m.ctx, rig.m.memory, target); }
    std::size_t lines(const char* name) const { return file_lines(rig.dir.path() / name).size(); }
};

TEST_F(EveryTool, EachToolDoesItsWorkOnTheCallHookAndTheRunsEndGivesTheSlotsBack) {
    EXPECT_EQ(tavun::hooks::call_layers(), 4) << "launch, entry, TA list and text layers over the probe's hook";
    rig.m.ctx.r[6] = 0x8c100000;
    testing::internal::CaptureStdout();
    call(kBindTexture);
    call(kTextHandler);
    call(kFightSceneEntry);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(outside_calls, 0) << "the probe replaced the earlier occupant";
    EXPECT_EQ(rig.events().size(), 3u);
    EXPECT_EQ(lines("entry.ndjson"), 1u);
    EXPECT_EQ(lines("ta.ndjson"), 1u);
    EXPECT_EQ(printed.rfind("text handler: frame 150 index 0 object 8c100000", 0), 0u) << printed;

    // The read watch took the probe's place on the read observer.
    rig.probe().sections[0].mappings = {0x27cc80};
    testing::internal::CaptureStderr();
    rig.m.memory.read8(0x8c27cc80);
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("readwatch: read8 0x8c27cc80", 0), 0u);
    EXPECT_EQ(rig.events().size(), 3u);

    tavun::hooks::end_run();
    EXPECT_EQ(tavun::hooks::call_layers(), 0);
    EXPECT_FALSE(rig.m.memory.on_ram_read);
    EXPECT_FALSE(rig.m.memory.on_ram_write);
    EXPECT_EQ(rig.m.memory.read_base, rig.m.memory.ram.get());
    EXPECT_EQ(tavun::probe::active_probe, nullptr);
    call(kFightSceneEntry);
    EXPECT_EQ(outside_calls, 1) << "the earlier occupant is back";
    EXPECT_EQ(lines("entry.ndjson"), 1u);
}

TEST_F(EveryTool, TheProbesWorkRunsFirst) {
    rig.probe().call_snapshot_limit = 1;
    rig.probe().out_dir = (rig.dir.path() / "missing").string();
    EXPECT_THROW(call(kFightSceneEntry), std::runtime_error);
    EXPECT_EQ(lines("entry.ndjson"), 0u) << "a failed probe snapshot ends the call before the entry trace runs";
}

}  // namespace
