// The probe's sampler and its normal-mode read observer: samples once per frame inside the window,
// finds the section images in RAM, reports reads inside them (or the watched range) and switches
// its observers off once the window is over.

#include <gtest/gtest.h>

#include "tests/port/dev/probe_rig.h"

namespace {

using orvex::u32;

constexpr u32 kObjectTable = 0x8c217fd0;

bool starts(const std::string& line, const std::string& prefix) { return line.rfind(prefix, 0) == 0; }

struct ProbeSampler : testing::Test {
    ProbeRig rig;

    // The sampler's next firing.
    void fire() { rig.m.scheduler.advance_to(rig.m.scheduler.now + 200000); }
    bool armed() const {
        return rig.m.scheduler.events[rig.probe().sample_event].deadline != orvex::sched::Scheduler::kNever;
    }
    // A fighter the players array reports.
    void place_player(u32 slot, u32 object) {
        rig.put32(kObjectTable + 4 * slot, object);
        rig.put8(object + 0x203, 0x8c);
        rig.put8(object + 0xea, 7);
    }
    std::string section_bytes(char fill) const {
        std::string bytes(32, fill);
        for (int i = 0; i < 16; ++i) bytes[16 + i] = char(i);  // the anchor: sixteen distinct bytes
        return bytes;
    }
    void copy_to_ram(u32 offset, const std::string& bytes) {
        std::memcpy(rig.m.memory.ram.get() + offset, bytes.data(), bytes.size());
    }
};

TEST_F(ProbeSampler, OneSamplePerFrameAndObjectDumpsOnTheFirst) {
    rig.env.set("TAVUN_UNI_OBJECT_BYTES", "4");
    rig.install();
    place_player(3, 0x8c100000);
    rig.put32(0x8c100000, 0xddccbbaa);
    rig.m.ctx.cycles = 12;
    fire();
    fire();  // the same frame
    rig.m.spg.state.frames = 151;
    fire();  // no dump: the next is 120 samples on
    EXPECT_TRUE(armed());
    const auto got = rig.events();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_PRED2(starts, got[0], R"({"kind":"sample","frame":150,"cycles":12,"players":[{"object":2349858816,"char_selector":7,"descripto)");
    EXPECT_NE(got[0].find(R"("x_raw":48042,"y_raw":56780,"facing":0,"hitbox_mask_raw":0,"hitbox_bytes":"0000)"),
              std::string::npos);
    EXPECT_EQ(got[1], R"({"kind":"object","frame":150,"object":2349858816,"length":4,"bytes":"aabbccdd"})");
    EXPECT_PRED2(starts, got[2], R"({"kind":"sample","frame":15)");
    EXPECT_EQ(rig.probe().window_samples, 2u);
}

TEST_F(ProbeSampler, SectionSearchEvery120FramesFindsEveryCopy) {
    rig.section(2, section_bytes('q'));
    rig.env.set("TAVUN_UNI_OBJECT_BYTES", "0");
    rig.install();
    copy_to_ram(0x1000, section_bytes('q'));
    copy_to_ram(0x500000, section_bytes('q'));
    rig.m.spg.state.frames = 0;
    fire();  // frame 0: no search
    rig.m.spg.state.frames = 120;
    fire();  // a search frame
    const auto got = rig.events();
    ASSERT_EQ(got.size(), 3u) << "two mappings, then the sample";
    EXPECT_EQ(got[0], R"({"kind":"mapping","frame":120,"section":2,"ram_offset":4096,"length":32,"match":"full-bytes"})");
    EXPECT_EQ(got[1], R"({"kind":"mapping","frame":120,"section":2,"ram_offset":5242880,"length":32,"match":"full-bytes"})");

    // Reads inside a copy are reported with its section offset; one running past its end is not.
    rig.m.spg.state.frames = 150;
    rig.m.ctx.r[4] = 4;
    {
        orvex::Memory::LoadPcScope tag(rig.m.memory, 0x8c0a0000);
        rig.m.memory.read16(0x8c500010);
    }
    rig.m.memory.read32(0x8c50001e);  // two bytes past the end
    rig.m.memory.read8(0x8c200000);   // no section there
    const auto reads = rig.events();
    ASSERT_EQ(reads.size(), 4u);
    EXPECT_EQ(reads[3], R"({"kind":"read","seq":1,"frame":150,"cycles":0,"pc_context":0,"read_pc":2349465600,"pr":0,)"
                        R"("address":2354053136,"size":2,"value":256,"section":2,"section_offset":16,"r4":4,"r5":0,"r6":0,)"
                        R"("r7":0,"players":[]})");
}

TEST_F(ProbeSampler, ReadLimitThenTruncatedAndNothingMore) {
    rig.env.set("TAVUN_UNI_READ_RANGE", "8c300000:8c300010");
    rig.install();
    rig.probe().sections[0].mappings = {0x1000};
    rig.probe().reads_logged = 199999;
    rig.m.memory.read8(0x8c001000);
    rig.m.memory.read8(0x8c001001);
    rig.m.memory.read8(0x8c300000);  // the watched range stops with the read limit too
    const auto got = rig.events();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_PRED2(starts, got[0], R"({"kind":"read","seq":1)");
    EXPECT_EQ(got[1], R"({"kind":"truncated","reason":"read-limit"})");
}

TEST_F(ProbeSampler, WatchedRangeAndDecoderArguments) {
    rig.env.set("TAVUN_UNI_READ_RANGE", "8c300000:8c300010");
    rig.install();
    EXPECT_EQ(rig.m.memory.read_base, nullptr) << "a read range sends every read through the observer";
    rig.probe().sections[0].mappings = {0x1000};
    const u32 sp = 0x8c0fff00;
    rig.m.ctx.r[15] = sp;
    rig.put32(sp + 0x44, 11);
    rig.put32(sp + 0x54, 22);
    rig.m.memory.read32(0x8c30000c);
    {
        orvex::Memory::LoadPcScope tag(rig.m.memory, 0x8c082db6);
        rig.m.memory.read8(0x8c001003);
    }
    const auto got = rig.events();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], R"({"kind":"read_range","seq":1,"frame":150,"read_pc":0,"ctx_pc":0,"pr":0,"address":2351955980,)"
                      R"("size":4,"value":0,"r4":0,"r5":0,"r6":0,"r7":0})");
    EXPECT_EQ(got[1], R"({"kind":"decoder_args","frame":150,"pc":2349346230,"record_address":2348814339,"section_offset":3,)"
                      R"("sp":2349858560,"state":11,"section10":0,"descriptors":0,"arg4":0,"boxes":0,"extras":0,"object":22})");
    EXPECT_PRED2(starts, got[2], R"({"kind":"read","seq":2)");
}

TEST_F(ProbeSampler, WindowEndRemovesTheObserversButNotTheCallHooks) {
    rig.env.set("TAVUN_UNI_WRITE_TRACE", "");
    rig.env.set("TAVUN_UNI_TRACE_CALLS", "8c010000");
    rig.install();
    EXPECT_TRUE(rig.m.memory.on_ram_read && rig.m.memory.on_ram_write);
    rig.m.spg.state.frames = 201;
    fire();
    EXPECT_FALSE(rig.m.memory.on_ram_read);
    EXPECT_FALSE(rig.m.memory.on_ram_write);
    EXPECT_FALSE(armed());
    orvex::sh4::guest_call_hook(rig.m.ctx, rig.m.memory, 0x8c010000);
    const auto got = rig.events();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_PRED2(starts, got[0], R"({"kind":"guest_call)");
}

TEST_F(ProbeSampler, AnotherToolOverTheWriteObserverStaysWhenTheWindowEnds) {
    rig.env.set("TAVUN_UNI_WRITE_TRACE", "");
    rig.install();
    int outer = 0;
    rig.m.memory.on_ram_write = [&, inner = rig.m.memory.on_ram_write](u32 a, orvex::u64 v, u32 n) {
        ++outer;
        inner(a, v, n);
    };
    rig.m.spg.state.frames = 201;
    fire();
    ASSERT_TRUE(rig.m.memory.on_ram_write);
    rig.m.spg.state.frames = 150;
    rig.store(0x8c010000, 0x8c001000, 1, 4);
    EXPECT_EQ(outer, 1);
    EXPECT_TRUE(rig.events().empty()) << "the probe's own tracer is quiet once its window is over";
}

TEST_F(ProbeSampler, ClockTraceSamplesEveryFrameAndNeverStops) {
    rig.env.set("TAVUN_UNI_CLOCK_TRACE", "");
    rig.install();
    rig.put16(0x8c27cb78, 99);
    rig.put32(0x8c35bf24, 1u << 18);
    place_player(0, 0x8c100000);
    rig.put16(0x8c100000, 0xfffe);  // x = -2
    rig.m.spg.state.frames = 300;
    fire();
    EXPECT_TRUE(armed());
    const auto got = rig.events();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_PRED2(starts, got[0], R"({"kind":"clock_sample","frame":300,"fight_frame":300,"clock_real":99,"timeover":1,"scene":0,"sel_phase":0,)"
              R"("order_phase":0,"tables":[{)");
    EXPECT_NE(got[0].find(R"("fighters":[{"actionID":0,"char":0,"descriptor":0x0,"anim":0x8C000000,"frame_word":0,"cursor":0x0,"x":-2}]})"),
              std::string::npos);
}

}  // namespace
