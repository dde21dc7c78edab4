// Gauge display: each frame the side's gauges are clamped and turned into stock counts, which
// drive three element state machines (the frame, the stock indicator and the second gauge's
// level indicator) through the element manager's group 2.
#include "gen/tavun_part_09/gauge_display.h"

#include "gen/records/fight_display.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "gen/tavun_part_09/team_gauges.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace fd = fight_display;
namespace gw = fight_display::gauge_work;

// Frame: copies of the four element tables, taken at entry with the word copy.
constexpr u32 kFrameCopy = 0;
constexpr u32 kStockCopy = 16;
constexpr u32 kLevel1Copy = 32;
constexpr u32 kLevel2Copy = 48;
constexpr u32 kFrame = 88;

void prepare_copy(Fn& f, u32 offset, u32 table, u32 bytes) {
    f.r[1] = f.r[15] + offset;
    f.r[2] = table;
    f.r[0] = bytes;
}

// Element numbers are the low byte of their table word (r4 is zero-extended).
void prepare_start(Fn& f, u32 element_field, u32 table_word) {
    f.r[4] = f.ld32(table_word) & 0xff;
    f.st8(f.r[14] + element_field, f.r[4]);
    f.r[5] = 1;
    f.r[6] = fd::kElementGroup;
}
void prepare_done_test(Fn& f, u32 element_field) {
    f.r[4] = f.ld8(f.r[14] + element_field) & 0xff;
    f.r[5] = fd::kElementGroup;
}
void prepare_level_stop(Fn& f) { f.r[4] = f.r[13]; }
u32 level_state(Fn& f) { return f.ld8(f.r[14] + gw::kLevelState) & 0xff; }
void set_state(Fn& f, u32 field, u32 state) { f.st8(f.r[14] + field, state); }

}  // namespace

// r14 = work record, r13 = side, r12 = its PlayerRecord, r11 = the power stocks, then whether
// they changed; r0-r7 are left as scratch. The elements are read from the frame's copies.
TAVUN_FUNCTION(fn_8c0a71bc) {
    constexpr u32 kStart = 0x8c06154c;
    constexpr u32 kDone = 0x8c06175a;
    constexpr u32 kLevelStop = 0x8c0a76e0;
    constexpr u32 kCopy = 0x8c0fc4f4;
    constexpr u32 kFramesCopied = 0x8c0a71e4;
    constexpr u32 kStocksCopied = 0x8c0a71f4;
    constexpr u32 kLevel1Copied = 0x8c0a7204;
    constexpr u32 kLevel2Copied = 0x8c0a7214;
    constexpr u32 kClamped0 = 0x8c0a7224;
    constexpr u32 kClamped1 = 0x8c0a7234;
    constexpr u32 kDivided0 = 0x8c0a7244;
    constexpr u32 kDivided1 = 0x8c0a7254;
    constexpr u32 kHiddenStopped = 0x8c0a7284;
    constexpr u32 kIntroStarted = 0x8c0a72c4;
    constexpr u32 kIntroTested = 0x8c0a72d4;
    constexpr u32 kRestingStarted = 0x8c0a72e4;
    constexpr u32 kStockStarted = 0x8c0a7304;
    constexpr u32 kChangeStarted = 0x8c0a7314;
    constexpr u32 kChangeTested = 0x8c0a7324;
    constexpr u32 kNoneStopped = 0x8c0a7404;
    constexpr u32 kHeld1Stopped = 0x8c0a7414;
    constexpr u32 kHeld1Started = 0x8c0a7424;
    constexpr u32 kReach1Stopped = 0x8c0a7434;
    constexpr u32 kReach1Started = 0x8c0a7444;
    constexpr u32 kReach1Tested = 0x8c0a7454;
    constexpr u32 kHeld2Stopped = 0x8c0a7464;
    constexpr u32 kHeld2Started = 0x8c0a7474;
    constexpr u32 kReach2Stopped = 0x8c0a7484;
    constexpr u32 kReach2Started = 0x8c0a7494;
    constexpr u32 kReach2Tested = 0x8c0a74a4;
    Fn f(ctx, mem, resume_pc, 0x8c0a71bc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a71bc: goto entry;
    case kFramesCopied: goto frames_copied;
    case kStocksCopied: goto stocks_copied;
    case kLevel1Copied: goto level1_copied;
    case kLevel2Copied: goto level2_copied;
    case kClamped0: goto clamped0;
    case kClamped1: goto clamped1;
    case kDivided0: goto divided0;
    case kDivided1: goto divided1;
    case kHiddenStopped: goto frame_elements;
    case kIntroStarted: goto intro_started;
    case kIntroTested: goto intro_tested;
    case kRestingStarted: goto resting_started;
    case kStockStarted: goto stock_started;
    case kChangeStarted: goto change_started;
    case kChangeTested: goto change_tested;
    case kNoneStopped: goto none_stopped;
    case kHeld1Stopped: goto held1_stopped;
    case kHeld1Started: goto held1_started;
    case kReach1Stopped: goto reach1_stopped;
    case kReach1Started: goto reach1_started;
    case kReach1Tested: goto reach1_tested;
    case kHeld2Stopped: goto held2_stopped;
    case kHeld2Started: goto held2_started;
    case kReach2Stopped: goto reach2_stopped;
    case kReach2Started: goto reach2_started;
    case kReach2Tested: goto reach2_tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = f.ld32(r[4] + task::kData);
    prepare_copy(f, kFrameCopy, fd::kFrameElements, 16);
    f.call(kCopy, libc_movmem_words, kFramesCopied);
frames_copied:
    prepare_copy(f, kStockCopy, fd::kStockElements, 16);
    f.call(kCopy, libc_movmem_words, kStocksCopied);
stocks_copied:
    prepare_copy(f, kLevel1Copy, fd::kLevel1Elements, 16);
    f.call(kCopy, libc_movmem_words, kLevel1Copied);
level1_copied:
    prepare_copy(f, kLevel2Copy, fd::kLevel2Elements, 40);
    f.call(kCopy, libc_movmem_words, kLevel2Copied);
level2_copied:
    r[13] = f.ld8(r[14] + gw::kSide) & 0xff;
    r[12] = player::record(r[13]);
    // Fill assists for a human player.
    if ((f.ld8(r[12] + player::kHuman) & 0xff) == 1) {
        r[0] = f.ld8(fd::kGaugeFillBits);
        if ((r[0] & fd::kFillPower) != 0) {
            r[1] = f.ld8(r[12] + fd::kRefillTick);
            if ((r[1] & 3) == 3) f.st32(r[12] + fd::kPowerGauge, f.ld32(r[12] + fd::kPowerGauge) + 1);
            f.st8(r[12] + fd::kRefillTick, r[1] + 1);
        }
        if ((r[0] & fd::kFillSecond) != 0) f.st32(r[12] + fd::kSecondGauge, fd::kSecondMax);
    }
    r[4] = 0;
    r[5] = 0;
    r[6] = r[13];
    f.call(0x8c0a5d6c, fn_8c0a5d6c, kClamped0);
clamped0:
    r[4] = 1;
    r[5] = 0;
    r[6] = r[13];
    f.call(0x8c0a5d6c, fn_8c0a5d6c, kClamped1);
clamped1:
    r[1] = f.ld32(r[12] + fd::kPowerGauge);
    r[0] = fd::kStock;
    f.call(0x8c0fc218, libc_sdiv, kDivided0);
divided0:
    r[11] = r[0];
    r[1] = f.ld32(r[12] + fd::kSecondGauge);
    r[0] = fd::kStock;
    f.call(0x8c0fc218, libc_sdiv, kDivided1);
divided1:
    if (f.ld32(r[14] + gw::kStocks) != r[11]) {
        f.st32(r[14] + gw::kStocks, r[11]);
        r[11] = 1;
    } else {
        r[11] = 0;
    }
    f.st32(r[14] + gw::kSecondStocks, r[0]);
    // Once the frame has finished its intro: stock changes and the level wanted.
    r[0] = f.ld8(r[14] + gw::kFrameState) & 0xff;
    if (r[0] == 0 || r[0] == 1) goto frame_elements;
    if (r[11] != 0) set_state(f, gw::kStockState, 16);
    if ((f.ld32(fd::kFightFlags) & fd::kRoundRunning) == 0) {
        prepare_level_stop(f);
        f.call(kLevelStop, fn_8c0a76e0, kHiddenStopped);
        goto frame_elements;
    }
    r[1] = level_state(f);
    switch (f.ld32(r[14] + gw::kSecondStocks)) {
    case 0:
        if (r[1] != 0 && r[1] != 1) set_state(f, gw::kLevelState, 0);
        break;
    case 1:
        if (r[1] != 16 && r[1] != 17 && r[1] != 32 && r[1] != 33) set_state(f, gw::kLevelState, 32);
        break;
    case 2:
        if (r[1] != 48 && r[1] != 49 && r[1] != 64 && r[1] != 65) set_state(f, gw::kLevelState, 64);
        break;
    default:
        break;
    }
frame_elements:
    switch (f.ld8(r[14] + gw::kFrameState) & 0xff) {
    case 0:
        prepare_start(f, gw::kFrameElement, r[15] + kFrameCopy + 8 * r[13]);
        f.call(kStart, fn_8c06154c, kIntroStarted);
    intro_started:
        set_state(f, gw::kFrameState, 1);
        break;
    case 1:
        prepare_done_test(f, gw::kFrameElement);
        f.call(kDone, fn_8c06175a, kIntroTested);
    intro_tested:
        if (r[0] != 0) set_state(f, gw::kFrameState, 16);
        break;
    case 16:
        prepare_start(f, gw::kFrameElement, r[15] + kFrameCopy + 8 * r[13] + 4);
        f.call(kStart, fn_8c06154c, kRestingStarted);
    resting_started:
        set_state(f, gw::kFrameState, 17);
        break;
    default:
        break;
    }
    switch (f.ld8(r[14] + gw::kStockState) & 0xff) {
    case 0:
        prepare_start(f, gw::kStockElement, r[15] + kStockCopy + 8 * r[13]);
        f.call(kStart, fn_8c06154c, kStockStarted);
    stock_started:
        set_state(f, gw::kStockState, 1);
        break;
    case 16:
        prepare_start(f, gw::kStockElement, r[15] + kStockCopy + 8 * r[13] + 4);
        f.call(kStart, fn_8c06154c, kChangeStarted);
    change_started:
        set_state(f, gw::kStockState, 17);
        break;
    case 17:
        prepare_done_test(f, gw::kStockElement);
        f.call(kDone, fn_8c06175a, kChangeTested);
    change_tested:
        if (r[0] != 0) set_state(f, gw::kStockState, 0);
        break;
    default:
        break;
    }
    switch (level_state(f)) {
    case 0:
        prepare_level_stop(f);
        f.call(kLevelStop, fn_8c0a76e0, kNoneStopped);
    none_stopped:
        set_state(f, gw::kLevelState, 1);
        break;
    case 16:
        prepare_level_stop(f);
        f.call(kLevelStop, fn_8c0a76e0, kHeld1Stopped);
    held1_stopped:
        prepare_start(f, gw::kLevel1Element, r[15] + kLevel1Copy + 8 * r[13]);
        f.call(kStart, fn_8c06154c, kHeld1Started);
    held1_started:
        set_state(f, gw::kLevelState, 17);
        break;
    case 32:
        prepare_level_stop(f);
        f.call(kLevelStop, fn_8c0a76e0, kReach1Stopped);
    reach1_stopped:
        prepare_start(f, gw::kLevel1Element, r[15] + kLevel1Copy + 8 * r[13] + 4);
        f.call(kStart, fn_8c06154c, kReach1Started);
    reach1_started:
        set_state(f, gw::kLevelState, 33);
        break;
    case 33:
        prepare_done_test(f, gw::kLevel1Element);
        f.call(kDone, fn_8c06175a, kReach1Tested);
    reach1_tested:
        if (r[0] != 0) set_state(f, gw::kLevelState, 16);
        break;
    case 48:
        prepare_level_stop(f);
        f.call(kLevelStop, fn_8c0a76e0, kHeld2Stopped);
    held2_stopped:
        prepare_start(f, gw::kLevel2Element, r[15] + kLevel2Copy + 20 * r[13]);
        f.call(kStart, fn_8c06154c, kHeld2Started);
    held2_started:
        set_state(f, gw::kLevelState, 49);
        break;
    case 64:
        prepare_level_stop(f);
        f.call(kLevelStop, fn_8c0a76e0, kReach2Stopped);
    reach2_stopped:
        prepare_start(f, gw::kLevel2Element, r[15] + kLevel2Copy + 20 * r[13] + 4);
        f.call(kStart, fn_8c06154c, kReach2Started);
    reach2_started:
        set_state(f, gw::kLevelState, 65);
        break;
    case 65:
        prepare_done_test(f, gw::kLevel2Element);
        f.call(kDone, fn_8c06175a, kReach2Tested);
    reach2_tested:
        if (r[0] != 0) set_state(f, gw::kLevelState, 48);
        break;
    default:
        break;
    }
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = side; four stops in a fixed order per side.
TAVUN_FUNCTION(fn_8c0a76e0) {
    constexpr u32 kStop = 0x8c061622;
    constexpr u32 kStopped1 = 0x8c0a76f4;
    constexpr u32 kStopped2 = 0x8c0a7704;
    constexpr u32 kStopped3 = 0x8c0a7714;
    constexpr u32 kStopped4 = 0x8c0a7724;
    Fn f(ctx, mem, resume_pc, 0x8c0a76e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a76e0: goto entry;
    case kStopped1: goto stopped1;
    case kStopped2: goto stopped2;
    case kStopped3: goto stopped3;
    case kStopped4: goto stopped4;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = r[14] == 0 ? 61 : 69;
    r[5] = fd::kElementGroup;
    f.call(kStop, fn_8c061622, kStopped1);
stopped1:
    r[4] = r[14] == 0 ? 64 : 72;
    r[5] = fd::kElementGroup;
    f.call(kStop, fn_8c061622, kStopped2);
stopped2:
    r[4] = r[14] == 0 ? 62 : 70;
    r[5] = fd::kElementGroup;
    f.call(kStop, fn_8c061622, kStopped3);
stopped3:
    r[4] = r[14] == 0 ? 65 : 73;
    r[5] = fd::kElementGroup;
    f.call(kStop, fn_8c061622, kStopped4);
stopped4:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a71bc, fn_8c0a71bc, 0x8c0a76e0),
    TAVUN_ROW(0x8c0a76e0, fn_8c0a76e0, 0x8c0a774c),
};

}  // namespace orvex::gen
