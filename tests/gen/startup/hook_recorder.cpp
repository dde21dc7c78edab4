#include "tests/gen/startup/hook_recorder.h"

#include "port/frame/idle.h"

namespace orvex::gen::test {

namespace {
Memory* g_memory = nullptr;

void record(HookCall::Kind kind, sh4::Ctx& c, Memory*) {
    const u32 word = g_memory ? g_memory->read32(c.r[15] + 4) : 0;
    hook_calls().push_back({kind, c.pc, c.pr, c.r[0], c.r[8], word});
}
}  // namespace

void set_hook_memory(Memory* mem) { g_memory = mem; }

std::function<void(sh4::Ctx&, Memory&)>& frame_point_action() {
    static std::function<void(sh4::Ctx&, Memory&)> action;
    return action;
}

std::vector<HookCall>& hook_calls() {
    static std::vector<HookCall> calls;
    return calls;
}

}  // namespace orvex::gen::test

using orvex::gen::test::HookCall;

void tavun_idle_tick_time(orvex::sh4::Ctx& c) {
    orvex::gen::test::record(HookCall::idle_tick_time, c, nullptr);
}
void tavun_idle_tick(orvex::sh4::Ctx& c) {
    orvex::gen::test::record(HookCall::idle_tick, c, nullptr);
}
void tavun_idle_unmask(orvex::sh4::Ctx& c) {
    orvex::gen::test::record(HookCall::idle_unmask, c, nullptr);
}
bool tavun_idle_head(orvex::sh4::Ctx& c, orvex::Memory& m) {
    orvex::gen::test::record(HookCall::idle_head, c, &m);
    return false;
}
void tavun_frame_point(orvex::sh4::Ctx& c, orvex::Memory& m) {
    orvex::gen::test::record(HookCall::frame_point, c, &m);
    if (auto& action = orvex::gen::test::frame_point_action()) action(c, m);
}
