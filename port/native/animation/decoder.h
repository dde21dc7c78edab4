#pragma once

// Value-level versions of the animation frame decoder and of the guest routines it calls that
// native code answers: the event queues, the deferred-queue reset, the body record look-up, and
// the record resets and countdown records of the animation interpreter. Guest RAM through the
// RAM view.

#include <cstdint>

extern "C" {

// The decoder's guest calls: `invoke` runs guest `target` with x1..x(count) in r4 upwards (the
// decoder always passes four values, 0 where the callee takes fewer) and answers its r0. The
// first two slots of a UniSec4Calls, with a fourth argument value for the position event.
struct UniAnimationCalls {
    std::uint32_t (*invoke)(void* user, std::uint32_t target, std::uint32_t count, std::uint32_t x1,
                            std::uint32_t x2, std::uint32_t x3, std::uint32_t x4);
    void* user;
};

// Decodes the frame at section10 + state's offset over the actor's records (see the frame
// format in the decoder's source) and moves to the next frame; answers 0.
std::uint32_t uni_decode_animation(std::uint32_t state, std::uint32_t section10,
                                   std::uint32_t descriptors, std::uint32_t channels,
                                   std::uint32_t boxes, std::uint32_t extras, std::uint32_t object,
                                   const UniAnimationCalls* calls);

// 1 with *result set when native code answers guest `target` (the queues, the no-ops, the
// channel reset, the section-10 operations, the body record look-up, the deferred-queue reset);
// 0 with *result untouched otherwise.
int uni_animation_invoke_known(std::uint32_t target, std::uint32_t r4, std::uint32_t r5,
                               std::uint32_t r6, std::uint32_t r7, std::uint32_t* result);

// Appends to the position and value event queues; an append to a queue that already holds
// four entries is refused, as the guest does. Answer 0.
std::uint32_t uni_queue_extended_position(std::uint32_t r4, std::uint32_t r5, std::uint32_t r6,
                                          std::uint32_t r7);
std::uint32_t uni_queue_extended_value(std::uint32_t r4, std::uint32_t r5);
// The actor's deferred a029 queue emptied; answer 1444.
std::uint32_t uni_reset_collision_work(std::uint32_t actor);
std::uint32_t uni_prepare_collision_work(std::uint32_t actor);
// The 6-byte body record `index` of table 1 (header word +8) or 0 (+6) of the character's
// data, or 0.
std::uint32_t uni_resolve_body_record(std::uint32_t selector, std::uint32_t table,
                                      std::uint32_t index);
// Countdown records: cleared; stepped (answers the second output).
std::uint32_t uni_8c0849a0(std::uint32_t record);
std::uint32_t uni_8c084a34(std::uint32_t record);
// AnimationRecord resets: the frame bytes and words; the whole record.
std::uint32_t uni_8c082330(std::uint32_t record);
std::uint32_t uni_8c0823c0(std::uint32_t record);
// 140 bytes cleared in ascending order; answers 0.
std::uint32_t uni_8c08408c(std::uint32_t address);

}  // extern "C"
