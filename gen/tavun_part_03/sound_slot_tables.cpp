// The slot and stream record tables: 0xff-filled, then every slot tagged with its kind and its
// index within the kind. The clearing pass covers the first 89 slots only, so the last stream
// slot keeps 0xff in its byte +1 and in-use word, as the game has it. Loop counters and offsets
// live in r13; r14 holds the control block, r12 the slot being tagged.
#include "gen/tavun_part_03/sound_slot_tables.h"

#include "gen/records/sound.h"
#include "gen/records/sound_data_slot.h"
#include "gen/records/sound_handle_record.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;
namespace ds = sound::data_slot;
namespace hr = sound::handle_record;

namespace {
constexpr u32 kSlotAreaBytes = 0x2760;
constexpr u32 kRecordAreaBytes = 0x2a00;
constexpr u32 kClearedSlotsEnd = 9856;  // byte offset of slot 88, the last one cleared
constexpr u32 kSlotFlags = 1;           // byte cleared with the in-use word
constexpr u32 kFeedWords = 608;         // four words cleared in every stream record
constexpr u32 kOwnerBytes = 16;

// Tags slot r13 of the kind whose slots start at `first` (r12 = the slot).
void tag_slot(Fn& f, u32 first, u32 kind) {
    f.r[12] = kDataSlotArea + first + ds::kSlotSize * f.r[13];
    f.st32(f.r[12] + ds::kKind, kind);
    f.st8(f.r[12] + ds::kIndex, f.r[13]);
}
}  // namespace

TAVUN_FUNCTION(fn_8c04bef0) {
    Fn f(ctx, mem, resume_pc, 0x8c04bef0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04bef0: goto entry;
    case 0x8c04bf10: goto slots_filled;
    case 0x8c04bf20: goto records_filled;
    case 0x8c04bf40: goto free_owner;
    case 0x8c04bf60: goto clear_slot;
    case 0x8c04bf80: goto tag_midi;
    case 0x8c04bfa0: goto tag_shot;
    case 0x8c04bfc0: goto tag_stream;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[4] = kDataSlotArea;
    r[5] = 0xff;
    r[6] = kSlotAreaBytes;
    f.call(0x8c0fc8a0, libc_memset, 0x8c04bf10);
slots_filled:
    r[4] = kHandleRecordArea;
    r[5] = 0xff;
    r[6] = kRecordAreaBytes;
    f.call(0x8c0fc8a0, libc_memset, 0x8c04bf20);
records_filled:
    r[14] = f.ld32(kSystemPointer);
    f.st32(r[14] + kDataSlots, kDataSlotArea);
    f.st32(r[14] + kHandleRecords, kHandleRecordArea);
    f.st8(r[14] + kChannelsUsed, 0);
    f.st8(r[14] + kChannelsUsed + 1, 0);
    f.st8(r[14] + kChannelsUsed + 2, 0);
    r[13] = 0;
free_owner:
    f.st8(r[14] + kStreamChannelOwner + r[13], 0xff);
    r[13] += 1;
    if (r[13] < kOwnerBytes) {
        f.loop_head(0x8c04bf40);
        goto free_owner;
    }
    r[13] = 0;
clear_slot:
    f.st8(kDataSlotArea + r[13] + kSlotFlags, 0);
    f.st32(kDataSlotArea + r[13] + ds::kInUse, 0);
    r[13] += ds::kSlotSize;
    if (r[13] <= kClearedSlotsEnd) {
        f.loop_head(0x8c04bf60);
        goto clear_slot;
    }
    r[13] = 0;
tag_midi:
    tag_slot(f, ds::kMidiSlots, ds::kKindMidi);
    r[13] += 1;
    if (r[13] < ds::kMidiCount) {
        f.loop_head(0x8c04bf80);
        goto tag_midi;
    }
    r[13] = 0;
tag_shot:
    tag_slot(f, ds::kShotSlots, ds::kKindShot);
    r[13] += 1;
    if (r[13] < ds::kShotCount) {
        f.loop_head(0x8c04bfa0);
        goto tag_shot;
    }
    r[13] = 0;
tag_stream:
    tag_slot(f, ds::kStreamSlots, ds::kKindStream);
    r[12] = kHandleRecordArea + hr::kRecordSize * r[13];
    f.st32(r[12] + hr::kKind, ds::kKindStream);
    f.st32(r[12] + hr::kIndex, r[13]);
    f.st32(r[12] + kFeedWords, 0);
    f.st32(r[12] + kFeedWords + 4, 0);
    f.st32(r[12] + kFeedWords + 8, 0);
    f.st32(r[12] + kFeedWords + 12, 0);
    r[13] += 1;
    if (r[13] < ds::kStreamCount) {
        f.loop_head(0x8c04bfc0);
        goto tag_stream;
    }
    f.st32(kDataSlotArea + ds::kKind, ds::kKindGlobal);
    f.st8(kDataSlotArea + ds::kIndex, 0);
    f.st32(kDataSlotArea + ds::kSlotSize + ds::kKind, ds::kKindGdda);
    f.st8(kDataSlotArea + ds::kSlotSize + ds::kIndex, 0);
    r[0] = 0;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c04bef0, fn_8c04bef0, 0x8c04c0b8),
};

}  // namespace orvex::gen
