#pragma once

// The fixed storage of the six stream slots: each slot's own object word, owner, buffer, buffer
// size and stream kind (large slots 0 and 1, small slots 2 to 5).

#include "gen/records/sound_requests.h"

namespace orvex::gen::stream_slots {

using namespace sound_requests;

struct Group {
    u32 first_slot, kind, objects, owners, buffers, buffer_bytes;
};
inline constexpr Group kLarge{0, 2, kLargeSlotObjects, kLargeSlotOwners, kLargeSlotBuffers, kLargeSlotBytes};
inline constexpr Group kSmall{kFirstSmallSlot, 1, kSmallSlotObjects, kSmallSlotOwners, kSmallSlotBuffers,
                              kSmallSlotBytes};

inline const Group& group_of(u32 slot) { return slot < kFirstSmallSlot ? kLarge : kSmall; }
inline u32 kind(u32 s) { return group_of(s).kind; }
inline u32 object_word(u32 s) { return group_of(s).objects + 4 * (s - group_of(s).first_slot); }
inline u32 owner(u32 s) { return group_of(s).owners + kOwnerSize * (s - group_of(s).first_slot); }
inline u32 buffer(u32 s) { return group_of(s).buffers + group_of(s).buffer_bytes * (s - group_of(s).first_slot); }
inline u32 buffer_bytes(u32 s) { return group_of(s).buffer_bytes; }

}  // namespace orvex::gen::stream_slots
