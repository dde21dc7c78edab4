// Positioned a029 effect spawners with index-chosen animations: members of the positioned
// family. fn_8c0c3584 and its tail row fn_8c0c36ec are one body on the handler's frame.
#include "gen/tavun_part_11/indexed_spawners.h"

#include "gen/tavun_part_11/positioned_family.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {

using enum Step;

u32 gated_animation(u32 n) {
    if (n >= 31 && n <= 33) return (n + 251) & 0xff;
    if (n >= 34 && n <= 36) return (n + 248) & 0xff;
    if (n == 37 || n == 38) return n + 4;
    return kKeepAnimationByte;
}
u32 seven_below(u32 n) { return (n + 249) & 0xff; }
u32 event_animation(u32 n) {
    if (n >= 41 && n <= 43) return (n + 250) & 0xff;
    if (n >= 78 && n <= 80) return (n + 213) & 0xff;
    return 39;
}
u32 event_114(u32) { return 0x114; }
bool raise_78_to_81(u32 n) { return n >= 78 && n <= 81; }
u32 split_animation(u32 n) { return n >= 82 ? (n + 215) & 0xff : (n + 252) & 0xff; }
bool raise_from_82(u32 n) { return n >= 82; }
u32 three_below(u32 n) { return (n + 253) & 0xff; }
u32 doubled(u32 n) { return 2 * n + 0x1ffcf; }

constexpr Member k2e58 = {0x8c0c2e58, 0x8c12ca9e, {anim, desc, data, facing, pos, sig}, 6,
                          gated_animation, true, no_event, no_raise, 0, true, false, true,
                          0x8c0c2e58 + 0x18};
constexpr Member k3044 = {0x8c0c3044, 0x8c12caa0, {anim, desc, data, facing, pos, sig}, 6,
                          seven_below, true, no_event, no_raise, 0, false, false, true,
                          0x8c0c3044 + 0x18};
constexpr Member k31cc = {0x8c0c31cc, 0x8c12caa2,
                          {raise, anim, desc, data, facing, ev, pos, sig}, 8,
                          event_animation, true, event_114, raise_78_to_81, 0, false, false, true,
                          0x8c0c31cc + 0x18};
constexpr Member k33d4 = {0x8c0c33d4, 0x8c12caa4, {raise, anim, desc, data, facing, pos, sig}, 7,
                          split_animation, true, no_event, raise_from_82, 0, false, false, true,
                          0x8c0c33d4 + 0x18};
constexpr Member k3584 = {0x8c0c3584, 0x8c12caa6, {anim, desc, data, facing, pos, sig}, 6,
                          three_below, true, no_event, no_raise, 0, false, false, true,
                          0x8c0c36fa, 0x8c0c36ec};
constexpr Member k3960 = {0x8c0c3960, 0x8c12cac3,
                          {anim, data, desc, facing, sig, pos, count, count_store}, 8,
                          doubled, false, no_event, no_raise, 9, false, true, false,
                          0x8c0c3960 + 0x18};

}  // namespace

TAVUN_FUNCTION(fn_8c0c2e58) { positioned_spawner<k2e58>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0c3044) { positioned_spawner<k3044>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0c31cc) { positioned_spawner<k31cc>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0c33d4) { positioned_spawner<k33d4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0c3584) { positioned_spawner<k3584>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0c36ec) { positioned_spawner<k3584>(ctx, mem, resume_pc, 0x8c0c36ec); }
TAVUN_FUNCTION(fn_8c0c3960) { positioned_spawner<k3960>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c2e58, fn_8c0c2e58, 0x8c0c3018),
    TAVUN_ROW(0x8c0c3044, fn_8c0c3044, 0x8c0c31c4),
    TAVUN_ROW(0x8c0c31cc, fn_8c0c31cc, 0x8c0c33a0),
    TAVUN_ROW(0x8c0c33d4, fn_8c0c33d4, 0x8c0c3556),
    TAVUN_ROW(0x8c0c3584, fn_8c0c3584, 0x8c0c3704),
    TAVUN_ROW(0x8c0c36ec, fn_8c0c36ec, 0x8c0c3704),
    TAVUN_ROW(0x8c0c3960, fn_8c0c3960, 0x8c0c3b20),
};

}  // namespace orvex::gen
