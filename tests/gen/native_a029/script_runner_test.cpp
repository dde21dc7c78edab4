// The value-level object action-script runner against the translated one: the same guest RAM
// changes outside the stack, the same result and the same guest calls, for effects and
// projectiles, scripts that end at the end word, at a wait point, by an ending handler, at a
// word that is no opcode, suppressed frames, and native and guest-called handlers.

#include <gtest/gtest.h>

#include <vector>

#include "gen/records/actor.h"
#include "gen/tavun_part_08/script_runner.h"
#include "port/native/a029/script_runner.h"
#include "tests/gen/native_tasks/value_twin.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kObject = 0x8c3a0000;
constexpr u32 kTask = 0x8c3a1000;
constexpr u32 kScript = 0x8c3a2000;
constexpr u32 kHandlerTable = 0x8c12b0b0;
constexpr u32 kGuestHandler = 0x8c0c7f00;  // a handler without a native form, stubbed

constexpr u32 kTurnCheck = 0x8c0a4a78, kScriptStep = 0x8c09df02, kEffectActionSwitch = 0x8c06eddc;
constexpr u32 kAnimate = 0x8c082712, kScriptPreStep = 0x8c09e974, kStopLoop = 0x8c0950ee;
constexpr u32 kEndProjectile = 0x8c0b162c, kEndEffect = 0x8c0b1788, kA029Step = 0x8c0991be;

struct Invoked {
    u32 target, r4, r5, r6;
    bool operator==(const Invoked&) const = default;
};
struct Stubbed {
    u32 target;
    int args;
};
constexpr Stubbed kStubbed[] = {{kTurnCheck, 1}, {kScriptStep, 1}, {kEffectActionSwitch, 1}, {kAnimate, 2},
                                {kScriptPreStep, 1}, {kStopLoop, 0}, {kEndProjectile, 1}, {kEndEffect, 1},
                                {kA029Step, 3}, {kGuestHandler, 3}};

class ScriptRunner : public ValueTwinTest {
protected:
    void SetUp() override {
        ValueTwinTest::SetUp();
        tavun::view::enter(mem);
        mem.put_bytes(kObject, std::vector<u8>(1548, 0));
        mem.put32(kTask + 0x10, kObject);
        mem.put32(kObject + actor::kCursor3f8, kScript);
        // Handlers with native forms at their guest addresses; opcode 0x50 has none.
        const std::pair<u32, u32> handlers[] = {{0x006, 0x8c098094}, {0x00d, 0x8c098510}, {0x011, 0x8c0987cc},
                                                {0x028, 0x8c099166}, {0x042, 0x8c09a126}, {0x05c, 0x8c09b6fc},
                                                {0x050, kGuestHandler}};
        for (const auto& [op, at] : handlers) mem.put32(kHandlerTable + 4 * op, at);
        for (const Stubbed& s : kStubbed) stubs.stub(s.target, returns(0));
    }
    void script(const std::vector<u16>& words) {
        for (std::size_t i = 0; i < words.size(); ++i) mem.put16(kScript + 2 * u32(i), words[i]);
    }
    std::vector<Invoked> twin_calls() const {
        std::vector<Invoked> out;
        for (const StubCall& c : stubs.calls)
            for (const Stubbed& s : kStubbed)
                if (c.target == s.target)
                    out.push_back({c.target, s.args > 0 && c.target != kA029Step ? c.r[0] : 0,
                                   s.args > 1 ? c.r[1] : 0, s.args > 2 ? c.r[2] : 0});
        return out;
    }
    static u32 invoke(void* user, u32 target, u32 count, u32 a0, u32 a1, u32 a2) {
        auto* self = static_cast<ScriptRunner*>(user);
        if (target == kA029Step) a0 = 0;  // the step ignores its r4
        self->invoked.push_back({target, count > 0 ? a0 : 0, count > 1 ? a1 : 0, count > 2 ? a2 : 0});
        return target == kScriptStep ? self->action : target == kGuestHandler ? self->handler_result : 0;
    }
    u32 action = 0xffffffff;
    u32 handler_result = 0;
    std::vector<Invoked> invoked;
    UniSec4Calls bridge{invoke, this, nullptr, {0, 0}, nullptr, nullptr, 0};
};

TEST_F(ScriptRunner, RunsAFrameAsTheTwinDoes) {
    struct Case {
        const char* what;
        u32 descriptor;
        std::vector<u16> words;
        u32 action;          // what the script step answers
        u16 signal;
        u32 handler_result;  // of the guest-called handler
        u32 state270, flags494, flags498;
        u16 age;
    };
    const std::vector<u16> native_ops = {0xa006, 0x1234, 0xa011, 0x0040, 0xa00d, 0xa050, 0x7777, 0xa042, 0xa028};
    const Case cases[] = {
        {"effect, end word first", 0x1000, {0xffff}, 0xffffffff, 0xffff, 0, 0, 0, 0, 0},
        {"effect with an action and handlers to the wait point", 0x1000, native_ops, 0x0012, 0xffff, 1, 0, 0, 0, 0},
        {"effect with a pending signal", 0x1000, native_ops, 0xffffffff, 0x0033, 1, 0, 0, 0, 3},
        {"projectile placed on its first run, wait point a05c", 0x400, {0xa006, 0x0001, 0xa05c, 0xffff}, 0, 0xffff, 0, 0, 0, 0, 0},
        {"effect ended by a handler", 0x1000, {0xa050, 0x0001, 0xffff}, 0, 0xffff, 0x20, 0, 0, 0, 0},
        {"projectile ended by a handler", 0x400, {0xa050, 0x0001, 0xffff}, 0, 0xffff, 0x21, 0, 0, 0, 0},
        {"fighter class ended: nothing deleted", 0x100, {0xa050, 0xffff}, 0, 0xffff, 0x20, 0, 0, 0, 0},
        {"a word that is no opcode", 0x1000, {0xa006, 0x0001, 0x1234, 0xffff}, 0, 0xffff, 0, 0, 0, 0, 0},
        {"an opcode past the table", 0x400, {0xa0ff, 0xffff}, 0, 0xffff, 0, 0, 0, 0, 0},
        {"suppressed by the state flags", 0x400, {0xa006, 0x0001, 0xffff}, 0, 0xffff, 0, 0x1000, 0, 0, 0},
        {"held without leave to run", 0x1000, {0xffff}, 0, 0xffff, 0, 0, 0x8000000, 0, 0},
        {"held with leave to run", 0x1000, {0xffff}, 0, 0xffff, 0, 0, 0x8000000, 0x20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script(c.words);
        mem.put32(kObject + actor::kDescriptor, c.descriptor);
        mem.put16(kObject + actor::kSignalF2, c.signal);
        mem.put32(kObject + actor::kStateFlags270, c.state270);
        mem.put32(kObject + actor::kActionFlags494, c.flags494);
        mem.put32(kObject + actor::kActionFlags498, c.flags498);
        mem.put16(kTask + 0x20, c.age);
        mem.put8(kObject + actor::kRelay3e9, 0x41);
        mem.put8(kObject + actor::kScriptFlags438, 0xe6);
        action = c.action;
        handler_result = c.handler_result;
        invoked.clear();
        const ValueOutcome native = run_native([&] { return uni_interpret_sec4(kTask, &bridge); });
        stubs.stub(kScriptStep, returns(c.action));
        stubs.stub(kGuestHandler, returns(c.handler_result));
        stubs.calls.clear();
        const ValueOutcome twin = run_twin(fn_8c096074, kTask);
        EXPECT_EQ(native.result, twin.result);
        EXPECT_EQ(native.ram, twin.ram);
        EXPECT_EQ(invoked, twin_calls());
        for (const ByteChange& change : twin.ram) mem.put8(change.address, change.before);
    }
}

TEST_F(ScriptRunner, NeedsItsCallTable) {
    EXPECT_THROW(uni_interpret_sec4(kTask, nullptr), std::logic_error);
}

}  // namespace
}  // namespace orvex::gen::test
