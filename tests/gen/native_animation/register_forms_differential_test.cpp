// The register-level extra-channel and section-10 forms and their opt-in entries against the
// translated functions on the full differential profile: registers, frames, stores with their
// pcs, polls, the multiply's call and cycles, for both channels, the muted selector and the
// flags that write nothing.

#include <gtest/gtest.h>

#include "port/native/animation/extra_channel_regs.h"
#include "port/native/animation/float_operand_regs.h"
#include "port/native/animation/overrides.h"
#include "port/native/bridges.h"
#include "port/native/ram_view.h"
#include "runtime/guest_calls.h"
#include "tests/gen/kit/differential.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kOperands = 0x8c300000;
constexpr u32 kBlock = 0x8c310000;
constexpr u32 kMultiply = 0x8c0840fa;

// A body without an entry of its own, run as the entries run theirs.
template <u32 Address, tavun::ExtraBody Body>
void body_entry(sh4::Ctx& ctx, Memory& mem) {
    tavun::run_extra_body(ctx, mem, Address, Body);
}

// The float bodies, which have no entry: polls and the guest call through the register-body
// callbacks, memory through the FPU bridge.
using FpuBody = u32 (*)(UniExtraFpuRegs*, const UniExtraFpuCalls*, const UniMemoryCalls*);
template <FpuBody Body>
void fpu_body_entry(sh4::Ctx& ctx, Memory& mem) {
    const u32 entry_pr = ctx.pr;
    tavun::view::enter(mem);
    tavun::BridgeContext<UniExtraFpuRegs> bc{&ctx, &mem, tavun::fpu_record_from(ctx, 0)};
    const UniMemoryCalls memory = tavun::ExtraFpuBridge::table(bc);
    const UniExtraFpuCalls calls{&bc, tavun::register_body_poll_fpu, tavun::register_body_call_fpu};
    Body(&bc.regs, &calls, &memory);
    tavun::hand_over(bc.regs, ctx);
    tavun::leave(ctx, mem, entry_pr);
}

struct Target {
    const char* name;
    u32 address;
    sh4::GuestFn native;
};

const Target kChannelTargets[] = {
    {"reset", 0x8c083966, tavun::call_extra_reset_channel_logged},
    {"raw16", 0x8c0839e8, tavun::call_extra_raw_channel16_logged},
    {"scaled256", 0x8c083a70, tavun::call_extra_scaled_channel256_logged},
    {"pair16", 0x8c083afc, tavun::call_extra_scaled_pair16_logged},
    {"scaled16", 0x8c083b9c, tavun::call_extra_scaled_channel16_logged},
    {"relative", 0x8c083c20, tavun::call_extra_scaled_pair_relative_logged},
    {"flag4", 0x8c083cf2, tavun::call_extra_flag4_channel16_logged},
    {"flag8", 0x8c083d80, body_entry<0x8c083d80, uni_extra_flag8_channel16_regs>},
    {"shift8", 0x8c083e0e, body_entry<0x8c083e0e, uni_extra_shift_right8_channel16_regs>},
    {"flag16 pair", 0x8c083ea4, body_entry<0x8c083ea4, uni_extra_flag16_pair16_regs>},
    {"flag16 triplet", 0x8c083f64, body_entry<0x8c083f64, uni_extra_flag16_triplet16_regs>},
    {"noop", 0x8c08394c, tavun::call_observed_dispatch_0},
    {"aux noop", 0x8c084c14, tavun::call_extra_aux_noop_logged},
    {"aux reset", 0x8c084c2e, tavun::call_extra_aux_reset_float1_logged},
    {"aux pair", 0x8c084d02, body_entry<0x8c084d02, uni_extra_aux_pair_scaled4_regs>},
};

const Target kRecordTargets[] = {
    {"record nop", 0x8c084e7c, tavun::call_observed_dispatch_1},
    {"record kind 0", 0x8c084e96, tavun::call_observed_dispatch_2},
    {"record kind 2 width 0", 0x8c084f4a, tavun::call_observed_dispatch_3},
    {"record kind 2 width 2", 0x8c08506c, tavun::call_observed_dispatch_4},
    {"record kind 2 width 4", 0x8c085234, tavun::call_observed_dispatch_5},
};

// Registers with values that show any scratch register a form forgets; r4-r6 the arguments.
void set_registers(sh4::Ctx& ctx, u32 selector) {
    for (int i = 0; i < 15; ++i) ctx.r[i] = 0xa0a00000u + u32(i);
    ctx.r[4] = kOperands;
    ctx.r[5] = kBlock;
    ctx.r[6] = selector;
    ctx.t = 1;
    ctx.macl = 0x5a5a5a5a;
}

void lay_out(FixtureMemory& mem, const std::vector<u16>& operands) {
    for (u32 i = 0; i < 0x70; i += 4) mem.put32(kBlock + i, 0x11111111u * (1 + i / 4 % 15));
    for (std::size_t i = 0; i < operands.size(); ++i) mem.put16(kOperands + 2 * u32(i), operands[i]);
}

DifferentialCase make(const Target& t, const std::string& what, u32 selector,
                      std::vector<u16> operands, std::function<void(CalleeStubs&)> stubs = {}) {
    DifferentialCase c;
    c.name = std::string(t.name) + ", " + what;
    c.address = t.address;
    c.twin = sh4::find_function(t.address, nullptr);
    c.native = t.native;
    c.state = [=](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& s) {
        lay_out(mem, operands);
        set_registers(ctx, selector);
        s.allow(kMultiply);
        if (stubs) stubs(s);
    };
    return c;
}

// Runs every case; a case whose twin is not translated is listed as waiting.
void expect_all(const std::vector<DifferentialCase>& cases) {
    std::vector<std::string> waiting;
    for (const DifferentialCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!expect_same_as_twin(c)) waiting.push_back(c.name);
    }
    if (!waiting.empty()) GTEST_SKIP() << waiting.size() << " cases wait for their twins";
}

TEST(AnimationRegisterForms, ChannelOperationsLeaveWhatTheirTwinsLeave) {
    std::vector<DifferentialCase> cases;
    for (const Target& t : kChannelTargets) {
        // Negative words, high bytes that sign-extend, an unsigned damping operand.
        const std::vector<u16> operands = {0x8001, 0xff80, 0x80ff};
        cases.push_back(make(t, "first channel", 1, operands));
        cases.push_back(make(t, "second channel through the low byte", 0xabcd0102, operands));
        cases.push_back(make(t, "muted selector", 0x300, operands));
        cases.push_back(make(t, "selector 3", 3, {0x7fff, 0x0001, 0x0100}));
    }
    expect_all(cases);
}

TEST(AnimationRegisterForms, MultiplyLeavesWhatItsTwinLeaves) {
    const Target multiply{"multiply", kMultiply, tavun::call_extra_multiply_parts};
    const std::pair<u32, u32> products[] = {
        {0x00018000, 3}, {0xffff8000, 3}, {0x7fffffff, 0xffff}, {0x12345678, 0x1fffe}};
    std::vector<DifferentialCase> cases;
    for (const auto& [v, f] : products) {
        DifferentialCase c = make(multiply, "v " + std::to_string(v) + " f " + std::to_string(f), 0, {});
        const auto state = c.state;
        c.state = [=](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& s) {
            state(mem, ctx, s);
            ctx.r[4] = v;
            ctx.r[5] = f;
        };
        cases.push_back(c);
    }
    expect_all(cases);
}

// The relative member calls the multiply: stubbed, the call's pc, pr, arguments and stack words
// compare; a multiply that leaves non-locally ends both runs the same way.
TEST(AnimationRegisterForms, RelativeMemberCallsTheMultiplyAsItsTwinDoes) {
    const Target& relative = kChannelTargets[5];
    ASSERT_EQ(relative.address, 0x8c083c20u);
    StubResult leaves;
    leaves.cycles = 7;
    leaves.action = [](sh4::Ctx& ctx, Memory& mem) { sh4::nonlocal_return(ctx, mem, 0x8c7ff00c); };
    const std::vector<DifferentialCase> cases = {
        make(relative, "stubbed multiply, channel 2", 2, {0x0102, 0xffff},
             [](CalleeStubs& s) { s.stub(kMultiply, returns(0x4444)); }),
        make(relative, "multiply leaving non-locally", 1, {0x0102, 0x0003},
             [leaves](CalleeStubs& s) { s.stub(kMultiply, leaves); }),
    };
    expect_all(cases);
}

TEST(AnimationRegisterForms, RecordOperationsLeaveWhatTheirTwinsLeave) {
    std::vector<DifferentialCase> cases;
    for (const Target& t : kRecordTargets) {
        const std::vector<u16> operands = {0x80c1, 0x8000, 0x1234};
        cases.push_back(make(t, "flag 1", 1, operands));
        cases.push_back(make(t, "flag 0x101", 0x101, operands));
        cases.push_back(make(t, "flag 0", 0, operands));
        cases.push_back(make(t, "flag 2", 2, operands));
    }
    expect_all(cases);
}

// FPSCR.PR works on register pairs, FPSCR.SZ makes the float moves paired plain words.
TEST(AnimationRegisterForms, FloatBodiesLeaveWhatTheirTwinsLeave) {
    constexpr u32 kScaleLiteral = 0x8c09514c;
    const Target convert{"u8.8 to float", 0x8c095110, fpu_body_entry<uni_extra_u8_8_to_float>};
    const Target operand{"float operand", 0x8c084c86, fpu_body_entry<uni_extra_aux_operand_float_regs>};
    const std::pair<const char*, u32> modes[] = {{"single", 0}, {"PR", 1u << 19}, {"SZ", 1u << 20}};
    std::vector<DifferentialCase> cases;
    for (const auto& [mode, fpscr] : modes) {
        const auto with_fpu = [fpscr](DifferentialCase c, u32 r4) {
            const auto state = c.state;
            c.state = [=](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& s) {
                state(mem, ctx, s);
                mem.put32(kScaleLiteral, 0x43800000);  // 256.0
                mem.put32(kScaleLiteral + 4, 0x3f000000);
                ctx.fpscr = fpscr;
                for (int i = 0; i < 16; ++i) ctx.fr[i] = float(i) + 0.5f;
                if (r4) ctx.r[4] = r4;
                s.allow(0x8c095110);
            };
            return c;
        };
        for (u32 value : {0x1234u, 0xffffu, 0xabcd0080u})
            cases.push_back(with_fpu(make(convert, std::string(mode) + " " + std::to_string(value), 0, {}), value));
        cases.push_back(with_fpu(make(operand, std::string(mode) + " first channel", 1, {0x0180}), 0));
        cases.push_back(with_fpu(make(operand, std::string(mode) + " second channel", 2, {0xff40}), 0));
        cases.push_back(with_fpu(make(operand, std::string(mode) + " muted", 0x100, {0x0180}), 0));
    }
    expect_all(cases);
}

}  // namespace
}  // namespace orvex::gen::test
