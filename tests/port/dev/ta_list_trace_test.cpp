// The TA list trace: its settings, each event line, the per-kind caps and the hook chaining.

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "port/dev/hooks.h"
#include "port/dev/ta_list/trace.h"
#include "runtime/machine/system.h"
#include "tests/port/dev/file_lines.h"
#include "tests/port/scoped_env.h"
#include "tests/port/temp_folder.h"

namespace {

using orvex::u32;
using orvex::u64;

struct TaTrace : testing::Test {
    TempFolder dir;
    std::string path = (dir.path() / "ta.ndjson").string();
    ScopedEnv env{{"TAVUN_TA_LIST_TRACE", path.c_str()}, {"TAVUN_TA_LIST_FRAMES", "5:5"},
                  {"TAVUN_TA_LIST_WATCH", nullptr}, {"TAVUN_TA_LIST_RESOLVE", nullptr}};
    orvex::System m;

    TaTrace() { tavun::hooks::begin_run(); }
    ~TaTrace() override { tavun::hooks::begin_run(); }

    std::string install() {
        testing::internal::CaptureStderr();
        tavun_install_ta_list_trace(m);
        return testing::internal::GetCapturedStderr();
    }
    void frame(u64 n) { m.spg.state.frames = n; }
    void poke(u32 address, u32 value) { std::memcpy(m.memory.ram.get() + (address & 0xffffff), &value, 4); }
    void poke8(u32 address, orvex::u8 value) { m.memory.ram[address & 0xffffff] = value; }
    void call(u32 target) { orvex::sh4::guest_call_hook(m.ctx, m.memory, target); }
    void ret(u32 target, u32 call_pc, u32 pr) { orvex::sh4::guest_call_return_hook(m.ctx, m.memory, target, call_pc, pr); }
    void store(u32 pc, u32 address, u64 value, u32 size) {
        m.memory.store_pc = pc;
        m.memory.on_ram_write(address, value, size);
    }
    std::vector<std::string> lines() const { return file_lines(path); }
    static std::string regs_0_to_15() { return "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"; }
    void number_registers() {
        for (u32 i = 0; i < 16; ++i) m.ctx.r[i] = i;
    }
};

TEST_F(TaTrace, RefusedSettingsInstallNothing) {
    struct Case {
        const char* frames;
        const char* path;
        const char* line;
    };
    const std::string bad_dir = (dir.path() / "missing" / "ta.ndjson").string();
    const Case cases[] = {
        {"10:5", path.c_str(), "ta list trace: requires TAVUN_TA_LIST_FRAMES=first:last\n"},
        {"5", path.c_str(), "ta list trace: requires TAVUN_TA_LIST_FRAMES=first:last\n"},
        {"5:6x", path.c_str(), "ta list trace: requires TAVUN_TA_LIST_FRAMES=first:last\n"},
        {nullptr, path.c_str(), "ta list trace: requires TAVUN_TA_LIST_FRAMES=first:last\n"},
        {"5:6", bad_dir.c_str(), nullptr},
        {"5:6", "", ""},
    };
    for (const Case& c : cases) {
        ScopedEnv local{{"TAVUN_TA_LIST_FRAMES", c.frames}, {"TAVUN_TA_LIST_TRACE", c.path}};
        const std::string err = install();
        const std::string expected = c.line ? c.line : "ta list trace: cannot open " + bad_dir + "\n";
        EXPECT_EQ(err, expected) << (c.frames ? c.frames : "unset");
        EXPECT_EQ(tavun::hooks::call_layers(), 0);
        EXPECT_FALSE(m.memory.on_sq_flush);
        EXPECT_FALSE(m.memory.on_ram_write);
    }
}

TEST_F(TaTrace, EveryCallableCallsItsEarlierOccupantFirst) {
    std::vector<std::string> order;
    orvex::sh4::guest_call_hook = [&](auto&, auto&, u32) { order.push_back("call"); };
    orvex::sh4::guest_call_return_hook = [&](auto&, auto&, u32, u32, u32) { order.push_back("return"); };
    m.memory.on_sq_flush = [&](u32, u32, const u32*) { order.push_back("sq"); };
    m.memory.on_ram_write = [&](u32, u64, u32) { order.push_back("write"); };
    env.set("TAVUN_TA_LIST_RESOLVE", "");
    EXPECT_EQ(install(), "");
    frame(4);  // outside the window: the earlier occupants still see everything
    call(0x8c01307c);
    ret(0x8c02364e, 0x8c001000, 0x8c001004);
    const u32 words[8] = {0x80000008};
    m.memory.on_sq_flush(0xe0000000, 0x10000000, words);
    store(0x8c043ea2, 0x8c100000, 1, 4);
    EXPECT_EQ(order, (std::vector<std::string>{"call", "return", "sq", "write"}));
    EXPECT_TRUE(lines().empty());
    orvex::sh4::guest_call_hook = nullptr;
    orvex::sh4::guest_call_return_hook = nullptr;
}

TEST_F(TaTrace, WindowEndsAreIncludedAndBindNeedsNoResolveFlag) {
    install();
    poke(0x8c13d7cc, 0x8c100000);  // render state record
    poke(0x8c100000 + 40, 0x8c100100);  // its resource
    poke(0x8c100100, 0x8c100200);  // the resource's table
    poke(0x8c100104, 7);  // entry count
    poke(0x8c100200 + 12 * 2 + 8, 0xabcd);  // header of entry 2
    poke8(0x8c2179a0, 3);
    poke8(0x8c2179a1, 4);
    m.ctx.r[4] = 2;
    m.ctx.pr = 0x8c001234;
    for (u64 f : {4, 5, 6}) {
        frame(f);
        call(0x8c01307c);
        call(0x8c012928);  // lifecycle: needs the resolve flag
    }
    const auto got = lines();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], R"({"kind":"bind_texture","frame":5,"pr":2348814900,"index":2,"material":2349858816,)"
                      R"("resource":2349859072,"table":2349859328,"record":2349859352,"header":43981,"count":7,)"
                      R"("loaded_stage":3,"requested_stage":4})");
    EXPECT_EQ(tavun::hooks::return_layers(), 0) << "no return hook without the resolve flag";
}

TEST_F(TaTrace, ArenaAllocationEntryWalksTheFreeList) {
    env.set("TAVUN_TA_LIST_RESOLVE", "1");
    install();
    frame(5);
    const u32 arena = 0x8c200000, vtable = 0x8c200100;
    poke(arena + 44, vtable);
    poke(vtable, 0x8c02365c);
    // A circular list: a -> b -> a.
    const u32 a = 0x8c200200, b = 0x8c200300;
    poke(arena + 32, a);
    poke(a, b);
    poke(a + 4, 16);
    poke(b, a);
    poke(b + 4, 32);
    m.ctx.pc = 0x8c005000;
    m.ctx.r[4] = arena;
    m.ctx.r[5] = 64;
    call(0x8c02364e);
    poke(vtable, 0x8c000000);  // no longer the supported allocator
    call(0x8c02364e);
    m.ctx.r[0] = 0x8c200400;
    ret(0x8c02364e, 0x8c005000, 0x8c005004);
    const auto got = lines();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], R"({"kind":"ram_alloc_entry","frame":5,"caller":2348830720,"arena":2350907392,"bytes":64,)"
                      R"("vtable":2350907648,"cursor":2350907904,"nodes":[[2350907904,2350908160,16],)"
                      R"([2350908160,2350907904,32]],"stop":2350907904,"supported":true})");
    EXPECT_EQ(got[1], R"({"kind":"ram_alloc_entry","frame":5,"caller":2348830720,"arena":2350907392,"bytes":64,)"
                      R"("vtable":2350907648,"cursor":2350907904,"nodes":[],"stop":2350907904,"supported":false})");
    EXPECT_EQ(got[2], R"({"kind":"ram_alloc_return","frame":5,"caller":2348830720,"result":2350908416})");
}

TEST_F(TaTrace, ResolveIsPairedWithItsReturnAfterTheWindow) {
    env.set("TAVUN_TA_LIST_RESOLVE", "");
    install();
    frame(5);
    const u32 sp = 0x8c0ffff0, meta = 0x8c300000;
    poke(sp, meta);
    for (u32 i = 0; i < 8; ++i) poke(meta + 4 * i, 100 + i);
    m.ctx.pc = 0x8c006000;
    m.ctx.pr = 0x8c006004;
    m.ctx.r[15] = sp;
    m.ctx.r[4] = 11;
    m.ctx.r[5] = 1;
    m.ctx.r[6] = 6;
    m.ctx.r[7] = 7;
    call(0x8c012fa2);
    m.ctx.r[4] = 22;  // a second resolve under the same (pr, r15) replaces the first
    m.ctx.r[5] = 2;
    call(0x8c012fa2);
    m.ctx.r[0] = 9;
    ret(0x8c011af0, 0x8c012fb0, 0x8c012fb4);  // a step while one is pending
    ret(0x8c000100, 0x8c012fb0, 0x8c012fb4);  // not a step
    frame(6);
    ret(0x8c011af0, 0x8c012fb0, 0x8c012fb4);  // after the window: no step line
    m.ctx.r[0] = 1;
    ret(0x8c012fa2, 0x8c006000, 0x8c006004);
    ret(0x8c012fa2, 0x8c006000, 0x8c006004);  // nothing pending any more
    const auto got = lines();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], R"({"kind":"resolve_entry","frame":5,"caller":2348834816,"pr":2348834820,"resource":11,)"
                      R"("index":1,"source":6,"flags":7,"metadata_ptr":2351955968,)"
                      R"("metadata":[100,101,102,103,104,105,106,107]})");
    EXPECT_NE(got[1].find(R"("resource":22,"index":2,)"), std::string::npos);
    EXPECT_EQ(got[2], R"({"kind":"resolve_step_return","frame":5,"target":2348882672,"caller":2348887984,"result":9})");
    EXPECT_EQ(got[3], R"({"kind":"resolve_return","frame":6,"caller":2348834816,"resource":22,"index":2,"result":1})");
}

TEST_F(TaTrace, ResolveEventsNeedTheResolveFlag) {
    install();
    frame(5);
    for (u32 target : {0x8c02364eu, 0x8c012928u, 0x8c053c80u, 0x8c0242c4u, 0x8c012fa2u}) call(target);
    EXPECT_TRUE(lines().empty());
}

TEST_F(TaTrace, LifecycleEntry) {
    env.set("TAVUN_TA_LIST_RESOLVE", "");
    install();
    frame(5);
    number_registers();
    m.ctx.pr = 0x8c000010;
    call(0x8c053c80);
    const auto got = lines();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], R"({"kind":"lifecycle_entry","frame":5,"target":2349153408,"pr":2348810256,"r4":4,"r5":5,"r6":6,"r7":7})");
}

TEST_F(TaTrace, ListAndSentinelStores) {
    install();
    frame(5);
    number_registers();
    m.ctx.pr = 77;
    const u32 list = 0x8c400000;
    for (u32 i = 0; i < 16; ++i) poke(list + 4 * i, i * 10);
    store(0x8c043ea2, 0x8c200000 + 44, list, 4);
    store(0x8c043ea2, 0x8c200000 + 44, 0xffffffff, 4);  // the list store wins over the sentinel
    store(0x8c010000, 0x8c200010, 0xffffffff, 4);
    store(0x8c010000, 0x8c200010, 0xffffffff, 2);  // not a word
    store(0x8c010000, 0x8c200010, 5, 4);  // neither
    const auto got = lines();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], R"({"kind":"list","frame":5,"pc":2349088418,"pr":77,"address":2350907436,"value":2353004544,)"
                      R"("regs":[)" + regs_0_to_15() +
                          R"(],"descriptor":2350907392,"list":2353004544,)"
                          R"("words":[0,10,20,30,40,50,60,70,80,90,100,110,120,130,140,150]})");
    EXPECT_EQ(got[1], R"({"kind":"list","frame":5,"pc":2349088418,"pr":77,"address":2350907436,"value":4294967295,)"
                      R"("regs":[)" + regs_0_to_15() +
                          R"(],"descriptor":2350907392,"list":4294967295,"words":[]})");
    EXPECT_EQ(got[2], R"({"kind":"sentinel","frame":5,"pc":2348875776,"pr":77,"address":2350907408,)"
                      R"("value":4294967295,"regs":[)" + regs_0_to_15() + "]}");
}

TEST_F(TaTrace, WatchedWordGivesMaterialEventsAndStopsQueueEvents) {
    env.set("TAVUN_TA_LIST_WATCH", "0x8c200010");
    install();
    frame(5);
    struct Case {
        u32 address, size;
        bool counts;
    };
    const Case cases[] = {
        {0xac200010, 4, true},   // another mirror of the same word
        {0x8c200013, 1, true},   // last byte
        {0x8c20000e, 2, false},  // ends just before
        {0x8c20000f, 2, true},   // overlaps the first byte
        {0x8c200014, 4, false},  // just after
        {0x8c300000, 4, false},        // elsewhere
    };
    for (const Case& c : cases) store(0x8c043ea2, c.address, 0xffffffff, c.size);
    const u32 words[8] = {0x80000008};
    m.memory.on_sq_flush(0xe0000000, 0x10000000, words);
    const auto got = lines();
    ASSERT_EQ(got.size(), 3u);
    for (const auto& line : got) EXPECT_EQ(line.rfind(R"({"kind":"material","frame":5,)", 0), 0u) << line;
    EXPECT_NE(got[0].find(R"("address":2887778320,)"), std::string::npos);
}

TEST_F(TaTrace, QueueFlushOfATexturedHeader) {
    install();
    frame(5);
    number_registers();
    m.ctx.r[3] = 0x8c500000;  // a register pointing at RAM is given with its 16 words
    m.ctx.r[9] = 0x8cffffc4;  // too near the end
    for (u32 i = 0; i < 16; ++i) poke(0x8c500000 + 4 * i, i);
    m.ctx.pc = 1;
    m.ctx.pr = 2;
    const u32 untextured[8] = {0xa0000008};  // not a polygon or volume parameter
    const u32 textured[8] = {0x84000008, 1, 2, 3, 4, 5, 6, 7};
    m.memory.on_sq_flush(0xe0000000, 0x10000000, untextured);
    m.memory.on_sq_flush(0xe0000020, 0x10000020, textured);
    const auto got = lines();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], R"({"kind":"sq_header","frame":5,"pc_context":1,"pr":2,"address":3758096416,)"
                      R"("dest":268435488,"words":[2214592520,1,2,3,4,5,6,7],)"
                      R"("regs":[0,1,2,2354053120,4,5,6,7,8,2365587396,10,11,12,13,14,15],)"
                      R"("sources":[{"reg":3,"address":2354053120,"words":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15]}]})");
}

TEST_F(TaTrace, EachKindStopsAfterTwentyThousandWithOneTruncationLine) {
    install();
    frame(5);
    for (int i = 0; i < 20005; ++i) call(0x8c01307c);
    for (int i = 0; i < 20005; ++i) store(0x8c010000, 0x8c200000, 0xffffffff, 4);
    const auto got = lines();
    ASSERT_EQ(got.size(), 40002u);
    EXPECT_EQ(got[19999].rfind(R"({"kind":"bind_texture",)", 0), 0u);
    EXPECT_EQ(got[20000], R"({"kind":"truncated","source":"bind"})");
    EXPECT_EQ(got[40000].rfind(R"({"kind":"sentinel",)", 0), 0u);
    EXPECT_EQ(got[40001], R"({"kind":"truncated","source":"limit"})");
}

TEST_F(TaTrace, ANewRunNeverReachesAnEarlierRunsHooks) {
    env.set("TAVUN_TA_LIST_RESOLVE", "");
    install();
    EXPECT_EQ(tavun::hooks::call_layers(), 1);
    EXPECT_EQ(tavun::hooks::return_layers(), 1);
    tavun::hooks::begin_run();
    EXPECT_EQ(tavun::hooks::call_layers(), 0);
    EXPECT_EQ(tavun::hooks::return_layers(), 0);
}

}  // namespace
