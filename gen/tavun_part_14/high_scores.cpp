// Place classifiers and the insertion. The classifiers walk the ten keys with r1 the entry and r2
// the place; the insertion keeps the player in r14, its place in r13 and the entry index in r12
// (r12-r14 saved). A place outside 0-9 with its flag set writes nothing: the game never sets the
// flag without a place, and an insertion there would write beyond its table.
#include "gen/records/high_scores.h"
#include "gen/records/player.h"
#include "gen/tavun_part_14/high_scores.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace hs = high_scores;

constexpr u32 kBlankCode = 0x20;

// Entry r12 copied one place down (team, name, name end 0, key).
void move_down(Fn& f, u32 entry_size, u32 table, u32 key, u32 key_width) {
    const u32 from = table + entry_size * f.r[12], to = from + entry_size;
    for (u32 k = 0; k < 3; ++k) f.st16(to + hs::kTeam + 2 * k, f.ld16(from + hs::kTeam + 2 * k));
    for (u32 k = 0; k < 3; ++k) f.st8(to + hs::kName + k, f.ld8(from + hs::kName + k));
    f.st8(to + hs::kNameEnd, 0);
    if (key_width == 4) f.st32(to + key, f.ld32(from + key));
    else f.st16(to + key, f.ld16(from + key));
}

// The new entry of player r14 at place r13.
void write_new(Fn& f, u32 at, u32 name_end, u32 key, u32 key_width, u32 value) {
    for (u32 k = 0; k < 3; ++k) {
        f.st16(at + hs::kTeam + 2 * k, f.ld8(player::team_slot(f.r[14], k) + player::kSlotFightCharId) & 0xff);
    }
    for (u32 k = 0; k < 3; ++k) f.st8(at + hs::kName + k, kBlankCode);
    f.st8(at + hs::kNameEnd, name_end);
    if (key_width == 4) f.st32(at + key, value);
    else f.st16(at + key, value);
}
}  // namespace

TAVUN_FUNCTION(fn_8c0eb008) {
    constexpr u32 kLoop = 0x8c0eb01a;
    Fn f(ctx, mem, resume_pc, 0x8c0eb008);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0eb008: goto entry;
    case kLoop: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = hs::score_entry(0);
    r[2] = 0;
loop:
    if (r[4] >= f.ld32(r[1] + hs::kScore)) {
        r[0] = r[2];
        return f.rts();
    }
    r[1] += hs::kScoreEntrySize;
    r[2] += 1;
    if (r[2] < hs::kPlaces) {
        f.loop_head(kLoop);
        goto loop;
    }
    r[0] = hs::kPlaces;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0eb054) {
    constexpr u32 kLoop = 0x8c0eb066;
    Fn f(ctx, mem, resume_pc, 0x8c0eb054);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0eb054: goto entry;
    case kLoop: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = hs::wins_entry(0);
    r[2] = 0;
loop:
    if ((r[4] & 0xffff) >= (f.ld16(r[1] + hs::kWins) & 0xffff)) {
        r[0] = r[2];
        return f.rts();
    }
    r[1] += hs::kWinsEntrySize;
    r[2] += 1;
    if (r[2] < hs::kPlaces) {
        f.loop_head(kLoop);
        goto loop;
    }
    r[0] = hs::kPlaces;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0eb842) {
    constexpr u32 kScoreLoop = 0x8c0eb8a0, kWinsLoop = 0x8c0eb9d0;
    Fn f(ctx, mem, resume_pc, 0x8c0eb842);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0eb842: goto entry;
    case kScoreLoop: goto score_loop;
    case kWinsLoop: goto wins_loop;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    r[14] = r[4] & 0xff;
    if ((f.ld8(hs::kEntryFlags + r[14]) & hs::kScorePending) == 0) goto wins;
    r[13] = f.ld8(hs::kScoreRank + r[14]) & 0xff;
    if (r[13] >= hs::kPlaces) goto wins;
    r[12] = hs::kPlaces - 1;
score_loop:
    if (r[12] < hs::kPlaces - 1) move_down(f, hs::kScoreEntrySize, hs::kScoreTable, hs::kScore, 4);
    if (r[12] != r[13]) {
        r[12] -= 1;
        f.loop_head(kScoreLoop);
        goto score_loop;
    }
    write_new(f, hs::score_entry(r[13]), kBlankCode, hs::kScore, 4,
              f.ld32(player::record(r[14]) + player::kAccumulator44));
wins:
    if ((f.ld8(hs::kEntryFlags + r[14]) & hs::kWinsPending) == 0) goto done;
    r[13] = f.ld8(hs::kWinsRank + r[14]) & 0xff;
    if (r[13] >= hs::kPlaces) goto done;
    r[12] = hs::kPlaces - 1;
wins_loop:
    if (r[12] < hs::kPlaces - 1) move_down(f, hs::kWinsEntrySize, hs::kWinsTable, hs::kWins, 2);
    if (r[12] != r[13]) {
        r[12] -= 1;
        f.loop_head(kWinsLoop);
        goto wins_loop;
    }
    write_new(f, hs::wins_entry(r[13]), 0, hs::kWins, 2, f.ld16(player::record(r[14]) + player::kCount14));
done:
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0eb008, fn_8c0eb008, 0x8c0eb054),
    TAVUN_ROW(0x8c0eb054, fn_8c0eb054, 0x8c0eb0ac),
    TAVUN_ROW(0x8c0eb842, fn_8c0eb842, 0x8c0ebd0c),
};

}  // namespace orvex::gen
