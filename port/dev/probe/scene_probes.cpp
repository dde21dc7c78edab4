// The write tracer's marks on known stores of the scene dispatcher, the task system and the sound
// request queue: each row names a store instruction and its width.

#include "port/dev/probe/store.h"

namespace tavun::probe {

namespace {

using ull = unsigned long long;
using u32 = std::uint32_t;

struct MarkedStore {
    u32 pc;
    u32 width;
    const char* kind;
};

constexpr MarkedStore kMarkedStores[] = {
    {0x8c0cd9c4, 4, "scene_dispatch_entry"},
    {0x8c0cda06, 2, "scene_dispatch_selector"},
    {0x8c079b42, 4, "task_callback_register"},
    {0x8c079b5a, 4, "task_callback_restore"},
    {0x8c0d1d60, 4, "scene_continuation_entry"},
    {0x8c0950da, 2, "scene_previous_store"},
    {0x8c0950e0, 2, "scene_current_store"},
    {0x8c0950e6, 1, "scene_gate_clear"},
    {0x8c031f24, 4, "request_enqueue_ready"},
    {0x8c04b3d4, 4, "request_consumer_entry"},
    {0x8c0557bc, 1, "request_packet_opcode_store"},
    {0x8c0557d0, 4, "request_pending_decrement"},
    {0x8c05567c, 4, "request_sender_entry"},
    {0x8c0556d8, 4, "request_send_counter_store"},
    {0x8c0556f0, 4, "request_completion_entry"},
    {0x8c055716, 4, "request_completion_counter_store"},
    {0x8c055742, 4, "request_output_count_clear"},
};

constexpr u32 kSoundRequestSystem = 0x8c13e044;
constexpr u32 kScene = 0x8c27cb64;
constexpr u32 kEnqueueStore = 0x8c031f24, kOpcodeStore = 0x8c0557bc;

}  // namespace

void scene_and_requests(const Store& s) {
    if (!s.probe.scene_dispatch_trace) return;
    const MarkedStore* row = nullptr;
    for (const MarkedStore& r : kMarkedStores) {
        if (r.pc == s.pc && r.width == s.width) row = &r;
    }
    if (!row) return;
    const u32 system = s.word(kSoundRequestSystem, 0);
    const bool system_valid = guest_pointer(system) && (system & 0xffffff) < 0xffffd1;
    const u32 output_count = system_valid ? s.word(system, 0x0c) : 0;
    const u32 pending = system_valid ? s.word(system, 0x18) : 0;
    const u32 entry = s.pc == kEnqueueStore ? s.ctx.r[12] : s.pc == kOpcodeStore ? s.ctx.r[13] : 0;
    const bool entry_valid = guest_pointer(entry) && (entry & 0xffffff) < 0xfffff5;
    const u32 opcode = entry_valid ? s.word(entry, 8) : 0;
    std::fprintf(s.file(),
                 "{\"kind\":\"%s\",\"frame\":%llu,\"cycles\":%llu,\"pc\":%u,\"caller_return\":%u,\"address\":%u,"
                 "\"width_bytes\":%u,\"value\":%u,\"r4\":%u,\"r5\":%u,\"sp\":%u,\"scene_word\":%u,\"system\":%u,"
                 "\"system_valid\":%s,\"output_count_before_store\":%u,\"pending_before_store\":%u,\"entry\":%u,"
                 "\"entry_valid\":%s,\"opcode\":%u}\n",
                 row->kind, ull(s.frame), s.cycles(), s.pc, s.ctx.pr, s.address, s.width, u32(s.value), s.ctx.r[4],
                 s.ctx.r[5], s.sp(), s.half(kScene, 0), system, boolean(system_valid), output_count, pending, entry,
                 boolean(entry_valid), opcode);
}

}  // namespace tavun::probe
