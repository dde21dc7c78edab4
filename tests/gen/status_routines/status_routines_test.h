#pragma once

// The fixture of the status routine tests: an actor with known flag words and a known entry for
// bit 5, the routines' callees stubbed, and each run told as one ordered list of events (the
// stores outside the stack and the calls), named by actor field, so that a table of cases states
// each routine's effects in order.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "gen/records/input.h"
#include "gen/records/status_bits.h"
#include "gen/records/status_routines.h"
#include "tests/gen/scene_flow/scene_flow_test.h"
#include "tests/gen/unwind_in_call.h"

namespace orvex::gen::test {

inline constexpr u32 kActor = 0x8c300000;
inline constexpr u32 kBit = 5;
inline constexpr u32 kEntry = kActor + 0x100 + 8 * kBit;  // the entry of bit 5

class StatusRoutineTest : public SceneFlowTest {
protected:
    static constexpr u32 kCellWrite = 0x8c0cf610;
    static constexpr u32 kSlotRecordFill = 0x8c0b6db0;
    static constexpr u32 kInputBitsSet = 0x8c07bba4;
    static constexpr u32 kInputBitsClear = 0x8c07bbe0;

    void SetUp() override {
        SceneFlowTest::SetUp();
        reset_actor();
        // The cell write's effect, without its own stores.
        StubResult cell;
        cell.action = [this](sh4::Ctx& c, Memory&) { mem.put16(c.r[4] + 2 * c.r[5], u16(c.r[6])); };
        stub_call(kCellWrite, cell);
    }

    void reset_actor() {
        mem.put32(kActor + status_bits::kDescriptor, 0x00000204);  // side 1, computer control
        mem.put32(kActor + status_bits::kActionFlags498, 0x00000201);
        mem.put32(kActor + status_bits::kActionFlags49c, 0x00080001);
        mem.put8(kActor + status_bits::kStatusFlagsFc, 0x40);
        mem.put8(kActor + status_routines::kVariantF7, 7);
        mem.put16(kEntry + status_bits::kConditions, 0x0028);
        mem.put16(kEntry + status_bits::kReasons, 0x0001);
        mem.put16(kEntry + status_bits::kTimer, 7);
        mem.put16(kEntry + status_bits::kCounter, 3);
    }

    // Stubs `target`, noting each call among the events.
    void stub_call(u32 target, StubResult result = {}) {
        auto action = result.action;
        const std::optional<u32> r0 = result.r0;
        result.action = [this, action, r0](sh4::Ctx& c, Memory& m) {
            call_marks.push_back(mem.stores.size());
            if (action) action(c, m);
            if (r0) c.r[0] = *r0;  // an unwound call has returned its result
            unwinder.after_call();
        };
        stubs.stub(target, result);
    }

    // Runs `fn` as routine `self` on the actor with r5 = `bit`; checks what every routine keeps:
    // the stack, pr, r8-r14, and the store pc of every store outside the stack.
    void run_routine(sh4::GuestFn fn, u32 self, u32 bit = kBit) {
        mem.clear_logs();
        stubs.calls.clear();
        call_marks.clear();
        fill_registers();
        self_ = self;
        const sh4::Ctx before = regs();
        const u64 cycles = ctx.cycles;
        ASSERT_TRUE(call(fn, kActor, bit));
        last_cycles = ctx.cycles - cycles;
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        for (const StoreRecord& s : global_stores()) EXPECT_EQ(s.pc, self) << std::hex << s.address;
    }

    // Unwound after each of its calls and resumed at the call's return address, the routine
    // makes the stores of a whole run.
    void expect_resumes_after_each_call(sh4::GuestFn fn, u32 self, const std::function<void()>& prepare = {}) {
        const auto setup = [&] {
            reset_actor();
            if (prepare) prepare();
            ctx.r[4] = kActor;
            ctx.r[5] = kBit;
            ctx.r[15] = kStackTop;
            ctx.pr = kCallerPr;
            mem.clear_logs();
            stubs.calls.clear();
            call_marks.clear();
        };
        test::expect_resumes_after_each_call(mem, ctx, stubs, unwinder, setup, fn, self,
                                             [this](const std::function<void()>& code) { run_checked(code); });
    }

    // The run's stores outside the stack and its calls, in order.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        std::size_t call = 0;
        for (std::size_t i = 0; i <= mem.stores.size(); ++i) {
            while (call < stubs.calls.size() && call_marks[call] == i) out.push_back(describe(stubs.calls[call++]));
            if (i == mem.stores.size()) break;
            const StoreRecord& s = mem.stores[i];
            if (s.address < kStackTop - 0x1000 || s.address >= kStackTop) out.push_back(describe(s));
        }
        return out;
    }

    // Event names: "st16 e+0=0x643" for entry fields, "st32 a+0x498=0x41" for actor fields.
    static std::string field(u32 a) {
        char b[32];
        if (a >= kEntry && a < kEntry + 8) std::snprintf(b, sizeof b, "e+%u", a - kEntry);
        else if (a >= kActor && a < kActor + 0x1000) std::snprintf(b, sizeof b, "a+0x%x", a - kActor);
        else std::snprintf(b, sizeof b, "0x%x", a);
        return b;
    }
    static std::string describe(const StoreRecord& s) {
        char b[64];
        std::snprintf(b, sizeof b, "st%u %s=0x%llx", s.size * 8, field(s.address).c_str(),
                      static_cast<unsigned long long>(s.value));
        return b;
    }
    // A call with as many of r4-r6 as its callee takes.
    std::string describe(const StubCall& c) const {
        char b[128];
        const int n = std::snprintf(b, sizeof b, "call 0x%x ret+0x%x r4=%s", c.target, c.pr - self_,
                                    field(c.r[0]).c_str());
        const u32 arguments = c.target == kCellWrite || c.target == kSlotRecordFill ? 3
                              : c.target == kInputBitsSet || c.target == kInputBitsClear ? 2
                                                                                         : 1;
        if (arguments == 2) std::snprintf(b + n, sizeof b - n, " r5=0x%x", c.r[1]);
        if (arguments == 3) std::snprintf(b + n, sizeof b - n, " r5=0x%x r6=0x%x", c.r[1], c.r[2]);
        return b;
    }

    std::vector<std::size_t> call_marks;  // per stub call: the stores made before it
    u64 last_cycles = 0;
    CallUnwinder unwinder;

private:
    u32 self_ = 0;
};

// Event texts of the patterns, for the tables.
inline std::string st(u32 bits, const char* where, u32 value) {
    char b[64];
    std::snprintf(b, sizeof b, "st%u %s=0x%x", bits, where, value);
    return b;
}
inline std::string palette_call(u32 code, u32 ret = 0x10) {
    char b[96];
    std::snprintf(b, sizeof b, "call 0x8c0cf610 ret+0x%x r4=a+0x28c r5=0x0 r6=0x%x", ret, code);
    return b;
}

}  // namespace orvex::gen::test
