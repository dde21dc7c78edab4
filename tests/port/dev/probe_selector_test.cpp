// The probe in selector mode: its log beside the versus output, and the short read observer that
// reports reads of the watched range once the direct read path is shut.

#include <gtest/gtest.h>

#include <cstring>

#include "port/dev/probes.h"
#include "tests/port/dev/file_lines.h"
#include "tests/port/dev/versus_rig.h"

namespace {

using orvex::u32;

TEST(ProbeSelector, ReadsOfTheWatchedRangeWithTheirLoadPc) {
    VersusRig rig;
    rig.start("");
    ScopedEnv env{{"TAVUN_UNI_PROBE_DIR", nullptr},
                  {"TAVUN_UNI_ACTION_SELECTOR_TRACE", ""},
                  {"TAVUN_UNI_READ_RANGE", "8c001000:8c001008"},
                  {"TAVUN_UNI_TRACE_CALLS", nullptr},
                  {"TAVUN_UNI_CALLS_ONLY", nullptr}};
    auto& memory = rig.machine.memory;
    u32 word = 0x12345678;
    std::memcpy(memory.ram.get() + 0x1004, &word, 4);
    testing::internal::CaptureStderr();
    tavun_install_uni_probe(rig.machine);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "selector mode prints no window line";
    rig.machine.spg.state.frames = 3;
    {
        orvex::Memory::LoadPcScope tag(memory, 0x8c082db6);
        EXPECT_EQ(memory.read32_fast(0xac001004), word) << "a mirror is the same RAM";
    }
    memory.read32_fast(0x8c001008);  // just past the range
    memory.read8_fast(0x8c000fff);   // just before it
    const auto lines = file_lines(rig.dir.path() / "action-selector-trace.ndjson");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"kind":"header","pc_kind":"context-last-call-or-poll","sampling":"scheduler-on-frame-change",)"
                        R"("read_pc":"exact-when-tagged-otherwise-zero","read_limit":200000})");
    EXPECT_EQ(lines[1], R"({"kind":"read_range","frame":3,"pc":2349346230,"address":2885685252,"size":4,"value":305419896})");

    tavun::hooks::end_run();  // the run ends: the direct path and the earlier observer are back
    EXPECT_EQ(memory.read_base, memory.ram.get());
    EXPECT_FALSE(memory.on_ram_read);
}

TEST(ProbeSelector, NeedsTheVersusOutputFolderAndAScenario) {
    ScopedEnv env{{"TAVUN_UNI_PROBE_DIR", nullptr}, {"TAVUN_UNI_ACTION_SELECTOR_TRACE", ""},
                  {"TAVUN_VERSUS_OUT", "/tmp"},     {"TAVUN_VERSUS_SPEC", nullptr},
                  {"TAVUN_UNI_CALLS_ONLY", nullptr}, {"TAVUN_UNI_TRACE_CALLS", nullptr}};
    tavun::hooks::begin_run();
    tavun_versus_init();
    orvex::System machine;
    try {
        tavun_install_uni_probe(machine);
        FAIL() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "UNI probe: relative window requires versus");
    }
}

}  // namespace
