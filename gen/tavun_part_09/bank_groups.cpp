// Sound bank groups. A group is a fixed list of banks (a four-character kind, as one word of its
// characters in memory order, and a number); the walk calls one library routine per bank in the
// list's order and looks at no result. Groups 0 to 9 are the lists below; any other value, as a
// whole word, is the list of every bank.
#include "gen/tavun_part_09/bank_groups.h"

#include <array>
#include <vector>

#include "gen/tavun_part_00/sound_data_areas.h"
#include "gen/tavun_part_00/sound_objects.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kForgetBank = 0x8c01c938;
constexpr u32 kClearBank = 0x8c01c8ec;
constexpr u32 kReleaseObject = 0x8c01db56;
constexpr u32 kObjects = 8;
constexpr u32 kObjectWords = 8;  // SoundObjectSet: two blocks at +0 and +4, then the objects

constexpr u32 kind(const char (&name)[5]) {
    return u32(u8(name[0])) | u32(u8(name[1])) << 8 | u32(u8(name[2])) << 16 | u32(u8(name[3])) << 24;
}

struct Bank {
    u32 kind, number;
};
using Group = std::vector<Bank>;

void add_range(Group& g, u32 k, u32 count) {
    for (u32 n = 0; n < count; ++n) g.push_back({k, n});
}

// Group 10 stands for every value outside 0 to 9.
const std::array<Group, 11>& groups() {
    static const std::array<Group, 11> table = [] {
        std::array<Group, 11> t;
        add_range(t[0], kind("SMDB"), 2);
        add_range(t[1], kind("SMSB"), 16);
        add_range(t[2], kind("SMPB"), 16);
        add_range(t[3], kind("SOSB"), 16);
        add_range(t[4], kind("SPSR"), 8);
        add_range(t[5], kind("SFOB"), 1);
        add_range(t[6], kind("SFPB"), 1);
        add_range(t[7], kind("SFPW"), 1);
        add_range(t[8], kind("SMDB"), 2);
        add_range(t[10], kind("SMDB"), 2);
        for (u32 n = 0; n < 16; ++n) {
            t[8].push_back({kind("SMSB"), n});
            t[8].push_back({kind("SMPB"), n});
            t[10].push_back({kind("SMSB"), n});
            t[10].push_back({kind("SMPB"), n});
            t[10].push_back({kind("SOSB"), n});
        }
        add_range(t[10], kind("SPSR"), 8);
        for (u32 k : {kind("SFOB"), kind("SFPB"), kind("SFPW")}) {
            t[9].push_back({k, 0});
            t[10].push_back({k, 0});
        }
        return t;
    }();
    return table;
}
const Group& group(u32 r4) { return groups()[r4 <= 9 ? r4 : 10]; }

// The walk: r8 the group, r9 the position in its list.
template <u32 Self, u32 Routine, GuestFn routine>
void walk_group(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kWalkHead = Self + 0x10;
    constexpr u32 kBankDone = Self + 0x20;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kWalkHead: goto next;
    case kBankDone: goto bank_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = 0;
next:
    if (r[9] >= group(r[8]).size()) goto out;
    r[4] = group(r[8])[r[9]].kind;
    r[5] = group(r[8])[r[9]].number;
    f.call(Routine, routine, kBankDone);
bank_done:
    r[9] += 1;
    f.loop_head(kWalkHead);
    goto next;
out:
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c09f4fc) { walk_group<0x8c09f4fc, kForgetBank, fn_8c01c938>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c09f798) { walk_group<0x8c09f798, kClearBank, fn_8c01c8ec>(ctx, mem, resume_pc); }

// Object set: r8 the set, r9 the object slot; the objects first, then the two blocks.
TAVUN_FUNCTION(fn_8c09fb52) {
    Fn f(ctx, mem, resume_pc, 0x8c09fb52);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09fb52: goto entry;
    case 0x8c09fb60: goto slot;
    case 0x8c09fb70: goto released;
    case 0x8c09fb90: goto first_freed;
    case 0x8c09fb9c: goto second_freed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = 0;
slot:
    r[4] = f.ld32(r[8] + kObjectWords + 4 * r[9]);
    if (r[4] != 0) f.call(kReleaseObject, fn_8c01db56, 0x8c09fb70);
released:
    f.st32(r[8] + kObjectWords + 4 * r[9], 0);
    r[9] += 1;
    if (r[9] < kObjects) {
        f.loop_head(0x8c09fb60);
        goto slot;
    }
    r[4] = f.ld32(r[8]);
    f.call(0x8c021a08, fn_8c021a08, 0x8c09fb90);
first_freed:
    r[4] = f.ld32(r[8] + 4);
    f.call(0x8c021a08, fn_8c021a08, 0x8c09fb9c);
second_freed:
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c09f4fc, fn_8c09f4fc, 0x8c09f798),
    TAVUN_ROW(0x8c09f798, fn_8c09f798, 0x8c09fa1e),
    TAVUN_ROW(0x8c09fb52, fn_8c09fb52, 0x8c09fbb8),
};

}  // namespace orvex::gen
