// The probe through the real runtime: small functions written the way translated code is (stores
// and loads carrying their guest pcs, guarded calls of listed targets, a push that lowers r15
// before its store) reach the write tracer, the read observer and the call hooks with the right
// pcs and registers.

#include <gtest/gtest.h>

#include "runtime/guest_calls.h"
#include "tests/port/dev/probe_rig.h"

namespace {

using orvex::u32;

constexpr u32 kCaller = 0x8c7f0000, kCallee = 0x8c7f1000, kReturn = 0x8c7f0040;
constexpr u32 kActor = 0x8c100000, kDescriptor = 0x8c200000, kSection = 0x8c300000;

// As translated code does it: the load carries its pc.
void fn_callee(orvex::sh4::Ctx& ctx, orvex::Memory& mem) {
    ctx.r[0] = mem.read16_at(0x8c082db6, kSection + 6);  // the animation decoder's tagged load
}

// Pushes pr at the scene dispatcher's first store (r15 lowered first), stores a list word at the
// +44 store, the selector's index byte at its own pc, then makes a guarded call of the callee.
void fn_caller(orvex::sh4::Ctx& ctx, orvex::Memory& mem) {
    ctx.r[15] -= 4;
    mem.write32_at(0x8c0cd9c4, ctx.r[15], ctx.pr);
    ctx.r[15] -= 0x20;
    mem.write32_at(0x8c0ca110, ctx.r[15] + 0x10, kActor);  // the actor the selector finds on its stack
    mem.write32_at(0x8c043ea2, kDescriptor + 44, 0x8c201000);
    mem.write8_at(0x8c0a4460, kActor + 0x4c0, 3);
    ctx.r[4] = 0x1234;
    ctx.pc = kReturn - 4;
    ctx.pr = kReturn;
    orvex::sh4::call_guest_direct(ctx, mem, kCallee, fn_callee);
    ctx.r[15] += 0x20;
    ctx.pr = mem.read32(ctx.r[15]);
    ctx.r[15] += 4;
}

struct ProbeRuntime : testing::Test {
    ProbeRig rig;
    static constexpr u32 kStack = 0x8c0fff00;

    ProbeRuntime() {
        rig.env.set("TAVUN_UNI_TRACE_CALLS", "8c7f1000");
        rig.env.set("TAVUN_UNI_TRACE_CALL_RETURN_SNAPSHOT_COUNT", "1");
        rig.env.set("TAVUN_UNI_TRACE_CALL_RETURN_METADATA_ONLY", "");
        rig.env.set("TAVUN_UNI_ENTRY_SNAPSHOT_PC", "0x8c043ea2");
        rig.env.set("TAVUN_SCENE_DISPATCH_TRACE", "");
        rig.env.set("TAVUN_UNI_ACTION_SELECTOR_TRACE", "");
        rig.section(1, "0123456789abcdef");
        rig.install();
        std::memcpy(rig.m.memory.ram.get() + (kSection & 0xffffff), "0123456789abcdef", 16);
        rig.probe().sections[0].mappings = {kSection & 0xffffff};
        orvex::sh4::Ctx& ctx = rig.m.ctx;
        ctx.r[15] = kStack;
        ctx.pr = 0x8c0ca100;
        ctx.pc = 0x8c0ca0fc;
        ctx.deadline = orvex::sh4::kNoDeadline;
    }
};

TEST_F(ProbeRuntime, StoresLoadsAndCallsCarryTheirGuestPcs) {
    orvex::sh4::run_guest(rig.m.ctx, rig.m.memory, fn_caller);
    EXPECT_EQ(rig.m.ctx.r[15], kStack);
    const auto got = rig.events();
    ASSERT_EQ(got.size(), 7u);
    const u32 pushed = kStack - 4, frame = pushed - 0x20;
    EXPECT_EQ(got[0], R"({"kind":"scene_dispatch_entry","frame":150,"cycles":0,"pc":2349652420)"
                          R"(,"caller_return":2349637888,"address":)" + std::to_string(pushed) +
                          R"(,"width_bytes":4,"value":2349637888,"r4":0,"r5":0,"sp":)" + std::to_string(pushed) +
                          R"(,"scene_word":0,"system":0,"system_valid":false,"output_count_before_store":0,)"
                          R"("pending_before_store":0,"entry":0,"entry_valid":false,"opcode":0})");
    EXPECT_EQ(got[1], R"({"kind":"function_entry_snapshot","frame":150,"function_entry":2349088416,"first_store_pc":2349088418,)"
                      R"("ram":"entry-8c043ea0-0.ram","context":"entry-8c043ea0-0.json"})");
    const std::string json = TempFolder::read(rig.dir.path() / "entry-8c043ea0-0.json");
    EXPECT_NE(json.find("\"entry_sp\": " + std::to_string(frame + 24) + ",\n"), std::string::npos);
    EXPECT_NE(got[2].find(R"({"kind":"action_selector_entry","frame":150,"cycles":0,"actor":2349858816,)"), std::string::npos);
    EXPECT_NE(got[2].find(R"("stored_index":3,"store_addr":2349860032,)"), std::string::npos);
    EXPECT_EQ(got[3], R"({"kind":"guest_call","frame":150,"cycles":0,"target":2357137408,"caller":2357133372,)"
                      R"("pr":2357133376,"r4":4660,"r5":0,"r6":0,"r7":0,"sp":)" + std::to_string(frame) +
                          R"(,"snapshot":""})");
    EXPECT_EQ(got[4], R"({"kind":"decoder_args","frame":150,"pc":2349346230,"record_address":2351955974,"section_offset":6,"sp":)" +
                          std::to_string(frame) + R"(,"state":0,"section10":0,"descriptors":0,"arg4":0,"boxes":0,"extras":0,"object":0})");
    EXPECT_NE(got[5].find(R"({"kind":"read","seq":1,"frame":150,"cycles":0,"pc_context":2357133372,"read_pc":2349346230,)"
                          R"("pr":2357133376,"address":2351955974,"size":2,"value":14134,"section":1,"section_offset":6,)"
                          R"("r4":4660,)"),
              std::string::npos);
    EXPECT_EQ(got[6], R"({"kind":"guest_call_return","frame":150,"cycles":0,"target":2357137408,"caller":2357133372,)"
                      R"("return_pc_at_entry":2357133376,"post_sp":)" + std::to_string(frame) +
                          R"(,"snapshot":"return-8c7f1000-8c7f003c-0"})");
}

}  // namespace
