// Element frame lookup: a frame source id becomes the frame an element shows (digits of counters,
// the clock, tallies and rank keys; portraits; rank codes; gauge levels; selection timers). The
// dispatch pushes pr under a 12-byte frame, puts the default into the result slot and jumps
// through the program image's table; every case body writes the result slot and ends in the
// shared tail, which returns it. The 256 bodies below the routine's end are blocks of it; the
// 27 after it are rows of their own that run on its frame (reached only through the table) and
// return through the tail as their own block. Case bodies cost no entry cycle: the table jump
// charged their transfer.
#include "gen/tavun_part_05/frame_lookup.h"

#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "gen/records/scene_values.h"
#include "gen/records/select_scene.h"
#include "gen/tavun_part_05/decimal_digit.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace scene_values;

namespace {

namespace sel = select_scene;

constexpr u32 kSdiv = 0x8c0fc218;
constexpr u32 kSmod = 0x8c0fc374;
constexpr u32 kDigit = 0x8c060a6c;
constexpr u32 kTableJump = 0x8c062e4c;
constexpr u32 kNoFrame = 0xffffffff;
constexpr u32 kGaugeUnit = 112;  // one gauge level of team_resource
constexpr u32 kTeamCharSpecial = 14;

// r0 into the result slot.
void result(Fn& f) { f.st16(f.r[15] + kLookupResult, f.r[0]); }

// r0 = the fight character of player p's team slot fighting k-th (order[k] is not checked).
void portrait(Fn& f, u32 p, u32 k) {
    f.r[0] = f.ld8(player::record(p) + player::kOrder + k) & 0xff;
    f.r[0] = f.ld8(player::team_slot(p, 0) + player::kSlotSize * f.r[0] + player::kSlotFightCharId) & 0xff;
}

// The team-character rule: c + 67, but 107 for character 14 while the settings byte is set.
// The byte goes through the frame's scratch byte.
void team_char(Fn& f, u32 source) {
    u32* r = f.r;
    r[0] = f.ld8(source);
    f.st8(r[15] + kLookupScratchByte, r[0]);
    r[0] = f.ld8(r[15] + kLookupScratchByte) & 0xff;
    if (r[0] == kTeamCharSpecial && (f.ld8(game_state::kVariantByte) & 0xff) != 0)
        r[0] = 107;
    else
        r[0] += 67;
}

// The shared tail as a block of the body that ends in it: r0 = the result, the frame dropped,
// pr popped, return.
void tail(Fn& f) {
    u32* r = f.r;
    r[0] = f.ld16(r[15] + kLookupResult);
    r[15] += kLookupFrame;
    f.c.pr = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c062e20) {
    Fn f(ctx, mem, resume_pc, 0x8c062e20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c062e20: goto entry;
    case 0x8c06308e: goto b_8c06308e; case 0x8c063096: goto r_8c063096; case 0x8c0630a8: goto b_8c0630a8;
    case 0x8c0630b0: goto r_8c0630b0; case 0x8c0630b8: goto r_8c0630b8; case 0x8c0630cc: goto b_8c0630cc;
    case 0x8c0630d4: goto r_8c0630d4; case 0x8c0630e6: goto b_8c0630e6; case 0x8c0630ee: goto r_8c0630ee;
    case 0x8c0630f6: goto r_8c0630f6; case 0x8c06310a: goto b_8c06310a; case 0x8c063112: goto r_8c063112;
    case 0x8c063120: goto b_8c063120; case 0x8c063128: goto r_8c063128; case 0x8c063130: goto r_8c063130;
    case 0x8c063140: goto b_8c063140; case 0x8c063162: goto b_8c063162; case 0x8c0631a0: goto b_8c0631a0;
    case 0x8c0631c2: goto b_8c0631c2; case 0x8c0631e4: goto b_8c0631e4; case 0x8c063206: goto b_8c063206;
    case 0x8c063228: goto b_8c063228; case 0x8c06328a: goto b_8c06328a; case 0x8c0632d4: goto b_8c0632d4;
    case 0x8c06332e: goto b_8c06332e; case 0x8c063336: goto r_8c063336; case 0x8c063344: goto b_8c063344;
    case 0x8c06334c: goto r_8c06334c; case 0x8c06335a: goto b_8c06335a; case 0x8c063362: goto r_8c063362;
    case 0x8c063370: goto b_8c063370; case 0x8c063378: goto r_8c063378; case 0x8c063386: goto b_8c063386;
    case 0x8c06338e: goto r_8c06338e; case 0x8c06339c: goto b_8c06339c; case 0x8c0633a4: goto r_8c0633a4;
    case 0x8c0633c0: goto b_8c0633c0; case 0x8c0633c8: goto r_8c0633c8; case 0x8c0633d6: goto b_8c0633d6;
    case 0x8c0633de: goto r_8c0633de; case 0x8c0633ec: goto b_8c0633ec; case 0x8c0633f4: goto r_8c0633f4;
    case 0x8c063402: goto b_8c063402; case 0x8c06340a: goto r_8c06340a; case 0x8c063418: goto b_8c063418;
    case 0x8c063420: goto r_8c063420; case 0x8c06342e: goto b_8c06342e; case 0x8c063436: goto r_8c063436;
    case 0x8c063444: goto b_8c063444; case 0x8c06344c: goto r_8c06344c; case 0x8c06345a: goto b_8c06345a;
    case 0x8c063462: goto r_8c063462; case 0x8c063470: goto b_8c063470; case 0x8c063478: goto r_8c063478;
    case 0x8c063498: goto b_8c063498; case 0x8c0634a0: goto r_8c0634a0; case 0x8c0634ae: goto b_8c0634ae;
    case 0x8c0634b6: goto r_8c0634b6; case 0x8c0634c4: goto b_8c0634c4; case 0x8c0634cc: goto r_8c0634cc;
    case 0x8c0634da: goto b_8c0634da; case 0x8c0634e2: goto r_8c0634e2; case 0x8c0634f0: goto b_8c0634f0;
    case 0x8c0634f8: goto r_8c0634f8; case 0x8c063506: goto b_8c063506; case 0x8c06350e: goto r_8c06350e;
    case 0x8c06351c: goto b_8c06351c; case 0x8c063524: goto r_8c063524; case 0x8c063532: goto b_8c063532;
    case 0x8c06353a: goto r_8c06353a; case 0x8c063548: goto b_8c063548; case 0x8c063550: goto r_8c063550;
    case 0x8c063570: goto b_8c063570; case 0x8c063578: goto r_8c063578; case 0x8c063586: goto b_8c063586;
    case 0x8c06358e: goto r_8c06358e; case 0x8c06359c: goto b_8c06359c; case 0x8c0635a4: goto r_8c0635a4;
    case 0x8c0635b2: goto b_8c0635b2; case 0x8c0635ba: goto r_8c0635ba; case 0x8c0635c8: goto b_8c0635c8;
    case 0x8c0635d0: goto r_8c0635d0; case 0x8c0635de: goto b_8c0635de; case 0x8c0635e6: goto r_8c0635e6;
    case 0x8c0635f4: goto b_8c0635f4; case 0x8c0635fc: goto r_8c0635fc; case 0x8c06360a: goto b_8c06360a;
    case 0x8c063612: goto r_8c063612; case 0x8c063620: goto b_8c063620; case 0x8c063628: goto r_8c063628;
    case 0x8c063648: goto b_8c063648; case 0x8c063650: goto r_8c063650; case 0x8c06365e: goto b_8c06365e;
    case 0x8c06366c: goto b_8c06366c; case 0x8c06367a: goto b_8c06367a; case 0x8c063688: goto b_8c063688;
    case 0x8c063696: goto b_8c063696; case 0x8c0636a4: goto b_8c0636a4; case 0x8c0636b2: goto b_8c0636b2;
    case 0x8c0636c0: goto b_8c0636c0; case 0x8c0636ce: goto b_8c0636ce; case 0x8c0636dc: goto b_8c0636dc;
    case 0x8c0636ea: goto b_8c0636ea; case 0x8c063714: goto b_8c063714; case 0x8c063722: goto b_8c063722;
    case 0x8c063730: goto b_8c063730; case 0x8c06373e: goto b_8c06373e; case 0x8c06374c: goto b_8c06374c;
    case 0x8c06375a: goto b_8c06375a; case 0x8c063768: goto b_8c063768; case 0x8c063776: goto b_8c063776;
    case 0x8c063784: goto b_8c063784; case 0x8c063792: goto b_8c063792; case 0x8c0637a0: goto b_8c0637a0;
    case 0x8c0637ae: goto b_8c0637ae; case 0x8c0637d4: goto b_8c0637d4; case 0x8c0637e2: goto b_8c0637e2;
    case 0x8c0637f0: goto b_8c0637f0; case 0x8c0637fe: goto b_8c0637fe; case 0x8c06380c: goto b_8c06380c;
    case 0x8c06381a: goto b_8c06381a; case 0x8c063828: goto b_8c063828; case 0x8c063836: goto b_8c063836;
    case 0x8c063844: goto b_8c063844; case 0x8c063852: goto b_8c063852; case 0x8c063860: goto b_8c063860;
    case 0x8c06386e: goto b_8c06386e; case 0x8c063894: goto b_8c063894; case 0x8c0638a2: goto b_8c0638a2;
    case 0x8c0638b0: goto b_8c0638b0; case 0x8c0638be: goto b_8c0638be; case 0x8c0638cc: goto b_8c0638cc;
    case 0x8c0638da: goto b_8c0638da; case 0x8c0638e8: goto b_8c0638e8; case 0x8c0638f6: goto b_8c0638f6;
    case 0x8c063904: goto b_8c063904; case 0x8c063910: goto b_8c063910; case 0x8c06391c: goto b_8c06391c;
    case 0x8c063928: goto b_8c063928; case 0x8c06394c: goto b_8c06394c; case 0x8c063958: goto b_8c063958;
    case 0x8c063964: goto b_8c063964; case 0x8c063970: goto b_8c063970; case 0x8c06397c: goto b_8c06397c;
    case 0x8c063988: goto b_8c063988; case 0x8c063994: goto b_8c063994; case 0x8c0639a0: goto b_8c0639a0;
    case 0x8c0639ac: goto b_8c0639ac; case 0x8c0639b8: goto b_8c0639b8; case 0x8c0639c4: goto b_8c0639c4;
    case 0x8c0639d0: goto b_8c0639d0; case 0x8c0639f0: goto b_8c0639f0; case 0x8c0639fc: goto b_8c0639fc;
    case 0x8c063a04: goto r_8c063a04; case 0x8c063a10: goto b_8c063a10; case 0x8c063a18: goto r_8c063a18;
    case 0x8c063a24: goto b_8c063a24; case 0x8c063a2c: goto r_8c063a2c; case 0x8c063a38: goto b_8c063a38;
    case 0x8c063a40: goto r_8c063a40; case 0x8c063a4c: goto b_8c063a4c; case 0x8c063a54: goto r_8c063a54;
    case 0x8c063a60: goto b_8c063a60; case 0x8c063a68: goto r_8c063a68; case 0x8c063a74: goto b_8c063a74;
    case 0x8c063a7c: goto r_8c063a7c; case 0x8c063a88: goto b_8c063a88; case 0x8c063a90: goto r_8c063a90;
    case 0x8c063aa8: goto b_8c063aa8; case 0x8c063ab0: goto r_8c063ab0; case 0x8c063abc: goto b_8c063abc;
    case 0x8c063ac4: goto r_8c063ac4; case 0x8c063ad0: goto b_8c063ad0; case 0x8c063ad8: goto r_8c063ad8;
    case 0x8c063ae4: goto b_8c063ae4; case 0x8c063aec: goto r_8c063aec; case 0x8c063af8: goto b_8c063af8;
    case 0x8c063b00: goto r_8c063b00; case 0x8c063b0c: goto b_8c063b0c; case 0x8c063b14: goto r_8c063b14;
    case 0x8c063b20: goto b_8c063b20; case 0x8c063b28: goto r_8c063b28; case 0x8c063b34: goto b_8c063b34;
    case 0x8c063b3c: goto r_8c063b3c; case 0x8c063b48: goto b_8c063b48; case 0x8c063b50: goto r_8c063b50;
    case 0x8c063b68: goto b_8c063b68; case 0x8c063b70: goto r_8c063b70; case 0x8c063b7c: goto b_8c063b7c;
    case 0x8c063b84: goto r_8c063b84; case 0x8c063b90: goto b_8c063b90; case 0x8c063b98: goto r_8c063b98;
    case 0x8c063ba4: goto b_8c063ba4; case 0x8c063bac: goto r_8c063bac; case 0x8c063bb8: goto b_8c063bb8;
    case 0x8c063bc0: goto r_8c063bc0; case 0x8c063bcc: goto b_8c063bcc; case 0x8c063bd4: goto r_8c063bd4;
    case 0x8c063be0: goto b_8c063be0; case 0x8c063be8: goto r_8c063be8; case 0x8c063bf4: goto b_8c063bf4;
    case 0x8c063bfc: goto r_8c063bfc; case 0x8c063c08: goto b_8c063c08; case 0x8c063c10: goto r_8c063c10;
    case 0x8c063c28: goto b_8c063c28; case 0x8c063c30: goto r_8c063c30; case 0x8c063c3c: goto b_8c063c3c;
    case 0x8c063c44: goto r_8c063c44; case 0x8c063c50: goto b_8c063c50; case 0x8c063c58: goto r_8c063c58;
    case 0x8c063c64: goto b_8c063c64; case 0x8c063c6c: goto r_8c063c6c; case 0x8c063c78: goto b_8c063c78;
    case 0x8c063c80: goto r_8c063c80; case 0x8c063c8c: goto b_8c063c8c; case 0x8c063c94: goto r_8c063c94;
    case 0x8c063ca0: goto b_8c063ca0; case 0x8c063ca8: goto r_8c063ca8; case 0x8c063cb4: goto b_8c063cb4;
    case 0x8c063cbc: goto r_8c063cbc; case 0x8c063cc8: goto b_8c063cc8; case 0x8c063cd0: goto r_8c063cd0;
    case 0x8c063ce8: goto b_8c063ce8; case 0x8c063cf0: goto r_8c063cf0; case 0x8c063cfc: goto b_8c063cfc;
    case 0x8c063d04: goto r_8c063d04; case 0x8c063d10: goto b_8c063d10; case 0x8c063d18: goto r_8c063d18;
    case 0x8c063d24: goto b_8c063d24; case 0x8c063d2c: goto r_8c063d2c; case 0x8c063d38: goto b_8c063d38;
    case 0x8c063d40: goto r_8c063d40; case 0x8c063d4c: goto b_8c063d4c; case 0x8c063d54: goto r_8c063d54;
    case 0x8c063d60: goto b_8c063d60; case 0x8c063d68: goto r_8c063d68; case 0x8c063d74: goto b_8c063d74;
    case 0x8c063d7c: goto r_8c063d7c; case 0x8c063d88: goto b_8c063d88; case 0x8c063d90: goto r_8c063d90;
    case 0x8c063da8: goto b_8c063da8; case 0x8c063db0: goto r_8c063db0; case 0x8c063dbc: goto b_8c063dbc;
    case 0x8c063dc4: goto r_8c063dc4; case 0x8c063dd0: goto b_8c063dd0; case 0x8c063dd8: goto r_8c063dd8;
    case 0x8c063de4: goto b_8c063de4; case 0x8c063dec: goto r_8c063dec; case 0x8c063df8: goto b_8c063df8;
    case 0x8c063e00: goto r_8c063e00; case 0x8c063e0c: goto b_8c063e0c; case 0x8c063e14: goto r_8c063e14;
    case 0x8c063e20: goto b_8c063e20; case 0x8c063e28: goto r_8c063e28; case 0x8c063e34: goto b_8c063e34;
    case 0x8c063e3c: goto r_8c063e3c; case 0x8c063e48: goto b_8c063e48; case 0x8c063e50: goto r_8c063e50;
    case 0x8c063e68: goto b_8c063e68; case 0x8c063e70: goto r_8c063e70; case 0x8c063e7c: goto b_8c063e7c;
    case 0x8c063e84: goto r_8c063e84; case 0x8c063e90: goto b_8c063e90; case 0x8c063e98: goto r_8c063e98;
    case 0x8c063ea4: goto b_8c063ea4; case 0x8c063eac: goto r_8c063eac; case 0x8c063eb8: goto b_8c063eb8;
    case 0x8c063ec0: goto r_8c063ec0; case 0x8c063ecc: goto b_8c063ecc; case 0x8c063ed4: goto r_8c063ed4;
    case 0x8c063ee0: goto b_8c063ee0; case 0x8c063ee8: goto r_8c063ee8; case 0x8c063ef4: goto b_8c063ef4;
    case 0x8c063efc: goto r_8c063efc; case 0x8c063f08: goto b_8c063f08; case 0x8c063f10: goto r_8c063f10;
    case 0x8c063f28: goto b_8c063f28; case 0x8c063f30: goto r_8c063f30; case 0x8c063f3c: goto b_8c063f3c;
    case 0x8c063f44: goto r_8c063f44; case 0x8c063f50: goto b_8c063f50; case 0x8c063f58: goto r_8c063f58;
    case 0x8c063f64: goto b_8c063f64; case 0x8c063f6c: goto r_8c063f6c; case 0x8c063f78: goto b_8c063f78;
    case 0x8c063f80: goto r_8c063f80; case 0x8c063f8c: goto b_8c063f8c; case 0x8c063f94: goto r_8c063f94;
    case 0x8c063fa0: goto b_8c063fa0; case 0x8c063fa8: goto r_8c063fa8; case 0x8c063fb4: goto b_8c063fb4;
    case 0x8c063fbc: goto r_8c063fbc; case 0x8c063fc8: goto b_8c063fc8; case 0x8c063fd0: goto r_8c063fd0;
    case 0x8c063fe8: goto b_8c063fe8; case 0x8c063ff0: goto r_8c063ff0; case 0x8c063ffc: goto b_8c063ffc;
    case 0x8c064004: goto r_8c064004; case 0x8c064010: goto b_8c064010; case 0x8c064018: goto r_8c064018;
    case 0x8c064024: goto b_8c064024; case 0x8c06402c: goto r_8c06402c; case 0x8c064038: goto b_8c064038;
    case 0x8c064040: goto r_8c064040; case 0x8c06404c: goto b_8c06404c; case 0x8c064054: goto r_8c064054;
    case 0x8c064060: goto b_8c064060; case 0x8c064068: goto r_8c064068; case 0x8c064074: goto b_8c064074;
    case 0x8c06407c: goto r_8c06407c; case 0x8c064088: goto b_8c064088; case 0x8c064090: goto r_8c064090;
    case 0x8c0640a8: goto b_8c0640a8; case 0x8c0640b4: goto b_8c0640b4; case 0x8c0640c0: goto b_8c0640c0;
    case 0x8c0640cc: goto b_8c0640cc; case 0x8c0640d8: goto b_8c0640d8; case 0x8c0640e4: goto b_8c0640e4;
    case 0x8c0640f0: goto b_8c0640f0; case 0x8c0640fc: goto b_8c0640fc; case 0x8c064108: goto b_8c064108;
    case 0x8c064114: goto b_8c064114; case 0x8c064120: goto b_8c064120; case 0x8c06412c: goto b_8c06412c;
    case 0x8c064148: goto b_8c064148; case 0x8c064154: goto b_8c064154; case 0x8c064160: goto b_8c064160;
    case 0x8c06416c: goto b_8c06416c; case 0x8c064178: goto b_8c064178; case 0x8c064184: goto b_8c064184;
    case 0x8c064190: goto b_8c064190; case 0x8c06419c: goto b_8c06419c; case 0x8c0641a8: goto b_8c0641a8;
    case 0x8c0641b4: goto b_8c0641b4; case 0x8c0641c0: goto b_8c0641c0; case 0x8c0641cc: goto b_8c0641cc;
    case 0x8c0641e8: goto b_8c0641e8; case 0x8c0641f4: goto b_8c0641f4; case 0x8c064200: goto b_8c064200;
    case 0x8c06420c: goto b_8c06420c; case 0x8c064218: goto b_8c064218; case 0x8c064224: goto b_8c064224;
    case 0x8c064230: goto b_8c064230; case 0x8c06423c: goto b_8c06423c; case 0x8c064248: goto b_8c064248;
    case 0x8c064254: goto b_8c064254; case 0x8c064260: goto b_8c064260; case 0x8c06426c: goto b_8c06426c;
    case 0x8c064288: goto b_8c064288; case 0x8c064294: goto b_8c064294; case 0x8c0642a0: goto b_8c0642a0;
    case 0x8c0642ac: goto b_8c0642ac; case 0x8c0642b8: goto b_8c0642b8; case 0x8c0642c4: goto b_8c0642c4;
    case 0x8c0642d0: goto b_8c0642d0; case 0x8c0642dc: goto b_8c0642dc; case 0x8c0642e8: goto b_8c0642e8;
    case 0x8c0642f4: goto b_8c0642f4; case 0x8c064300: goto b_8c064300; case 0x8c06430c: goto b_8c06430c;
    case 0x8c064328: goto b_8c064328; case 0x8c064334: goto b_8c064334; case 0x8c064340: goto b_8c064340;
    case 0x8c06434c: goto b_8c06434c; case 0x8c064358: goto b_8c064358; case 0x8c064364: goto b_8c064364;
    case 0x8c064370: goto b_8c064370; case 0x8c06437c: goto b_8c06437c; case 0x8c064388: goto b_8c064388;
    case 0x8c064394: goto b_8c064394; case 0x8c0643a0: goto b_8c0643a0; case 0x8c0643ac: goto b_8c0643ac;
    case 0x8c0643c8: goto b_8c0643c8; case 0x8c0643d0: goto r_8c0643d0; case 0x8c0643e0: goto b_8c0643e0;
    case 0x8c0643e8: goto r_8c0643e8; case 0x8c0643f8: goto b_8c0643f8; case 0x8c064400: goto r_8c064400;
    case 0x8c064410: goto b_8c064410; case 0x8c064418: goto r_8c064418; case 0x8c064428: goto b_8c064428;
    case 0x8c064430: goto r_8c064430; case 0x8c064440: goto b_8c064440; case 0x8c064448: goto r_8c064448;
    case 0x8c064458: goto b_8c064458; case 0x8c064460: goto r_8c064460;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kLookupFrame;
    f.st16(r[15] + kLookupId, r[4]);
    f.st16(r[15] + kLookupDefault, r[5]);
    r[0] = f.ld16(r[15] + kLookupDefault);
    f.st16(r[15] + kLookupResult, r[0]);
    r[1] = f.ld16(r[15] + kLookupId) - kLookupFirstId;
    if (r[1] >= kLookupIds) goto leave;
    r[0] = kLookupBase + f.ld16(kLookupTable + 2 * r[1]);
    switch (f.table_jump(kTableJump, r[0], {
                         0x8c06308e, 0x8c0630a8, 0x8c0630cc, 0x8c0630e6, 0x8c06310a, 0x8c063120,
                         0x8c063140, 0x8c063162, 0x8c0631a0, 0x8c0631c2, 0x8c0631e4, 0x8c063206,
                         0x8c063228, 0x8c06328a, 0x8c0632d4, 0x8c06332e, 0x8c063344, 0x8c06335a,
                         0x8c063370, 0x8c063386, 0x8c06339c, 0x8c0633c0, 0x8c0633d6, 0x8c0633ec,
                         0x8c063402, 0x8c063418, 0x8c06342e, 0x8c063444, 0x8c06345a, 0x8c063470,
                         0x8c063498, 0x8c0634ae, 0x8c0634c4, 0x8c0634da, 0x8c0634f0, 0x8c063506,
                         0x8c06351c, 0x8c063532, 0x8c063548, 0x8c063570, 0x8c063586, 0x8c06359c,
                         0x8c0635b2, 0x8c0635c8, 0x8c0635de, 0x8c0635f4, 0x8c06360a, 0x8c063620,
                         0x8c063648, 0x8c06365e, 0x8c06366c, 0x8c06367a, 0x8c063688, 0x8c063696,
                         0x8c0636a4, 0x8c0636b2, 0x8c0636c0, 0x8c0636ce, 0x8c0636dc, 0x8c0636ea,
                         0x8c063714, 0x8c063722, 0x8c063730, 0x8c06373e, 0x8c06374c, 0x8c06375a,
                         0x8c063768, 0x8c063776, 0x8c063784, 0x8c063792, 0x8c0637a0, 0x8c0637ae,
                         0x8c0637d4, 0x8c0637e2, 0x8c0637f0, 0x8c0637fe, 0x8c06380c, 0x8c06381a,
                         0x8c063828, 0x8c063836, 0x8c063844, 0x8c063852, 0x8c063860, 0x8c06386e,
                         0x8c063894, 0x8c0638a2, 0x8c0638b0, 0x8c0638be, 0x8c0638cc, 0x8c0638da,
                         0x8c0638e8, 0x8c0638f6, 0x8c063904, 0x8c063910, 0x8c06391c, 0x8c063928,
                         0x8c06394c, 0x8c063958, 0x8c063964, 0x8c063970, 0x8c06397c, 0x8c063988,
                         0x8c063994, 0x8c0639a0, 0x8c0639ac, 0x8c0639b8, 0x8c0639c4, 0x8c0639d0,
                         0x8c0639f0, 0x8c0639fc, 0x8c063a10, 0x8c063a24, 0x8c063a38, 0x8c063a4c,
                         0x8c063a60, 0x8c063a74, 0x8c063a88, 0x8c063aa8, 0x8c063abc, 0x8c063ad0,
                         0x8c063ae4, 0x8c063af8, 0x8c063b0c, 0x8c063b20, 0x8c063b34, 0x8c063b48,
                         0x8c063b68, 0x8c063b7c, 0x8c063b90, 0x8c063ba4, 0x8c063bb8, 0x8c063bcc,
                         0x8c063be0, 0x8c063bf4, 0x8c063c08, 0x8c063c28, 0x8c063c3c, 0x8c063c50,
                         0x8c063c64, 0x8c063c78, 0x8c063c8c, 0x8c063ca0, 0x8c063cb4, 0x8c063cc8,
                         0x8c063ce8, 0x8c063cfc, 0x8c063d10, 0x8c063d24, 0x8c063d38, 0x8c063d4c,
                         0x8c063d60, 0x8c063d74, 0x8c063d88, 0x8c063da8, 0x8c063dbc, 0x8c063dd0,
                         0x8c063de4, 0x8c063df8, 0x8c063e0c, 0x8c063e20, 0x8c063e34, 0x8c063e48,
                         0x8c063e68, 0x8c063e7c, 0x8c063e90, 0x8c063ea4, 0x8c063eb8, 0x8c063ecc,
                         0x8c063ee0, 0x8c063ef4, 0x8c063f08, 0x8c063f28, 0x8c063f3c, 0x8c063f50,
                         0x8c063f64, 0x8c063f78, 0x8c063f8c, 0x8c063fa0, 0x8c063fb4, 0x8c063fc8,
                         0x8c063fe8, 0x8c063ffc, 0x8c064010, 0x8c064024, 0x8c064038, 0x8c06404c,
                         0x8c064060, 0x8c064074, 0x8c064088, 0x8c0640a8, 0x8c0640b4, 0x8c0640c0,
                         0x8c0640cc, 0x8c0640d8, 0x8c0640e4, 0x8c0640f0, 0x8c0640fc, 0x8c064108,
                         0x8c064114, 0x8c064120, 0x8c06412c, 0x8c064148, 0x8c064154, 0x8c064160,
                         0x8c06416c, 0x8c064178, 0x8c064184, 0x8c064190, 0x8c06419c, 0x8c0641a8,
                         0x8c0641b4, 0x8c0641c0, 0x8c0641cc, 0x8c0641e8, 0x8c0641f4, 0x8c064200,
                         0x8c06420c, 0x8c064218, 0x8c064224, 0x8c064230, 0x8c06423c, 0x8c064248,
                         0x8c064254, 0x8c064260, 0x8c06426c, 0x8c064288, 0x8c064294, 0x8c0642a0,
                         0x8c0642ac, 0x8c0642b8, 0x8c0642c4, 0x8c0642d0, 0x8c0642dc, 0x8c0642e8,
                         0x8c0642f4, 0x8c064300, 0x8c06430c, 0x8c064328, 0x8c064334, 0x8c064340,
                         0x8c06434c, 0x8c064358, 0x8c064364, 0x8c064370, 0x8c06437c, 0x8c064388,
                         0x8c064394, 0x8c0643a0, 0x8c0643ac, 0x8c0643c8, 0x8c0643e0, 0x8c0643f8,
                         0x8c064410, 0x8c064428, 0x8c064440, 0x8c064458,
                         })) {
    case 0: goto b_8c06308e; case 1: goto b_8c0630a8; case 2: goto b_8c0630cc; case 3: goto b_8c0630e6;
    case 4: goto b_8c06310a; case 5: goto b_8c063120; case 6: goto b_8c063140; case 7: goto b_8c063162;
    case 8: goto b_8c0631a0; case 9: goto b_8c0631c2; case 10: goto b_8c0631e4; case 11: goto b_8c063206;
    case 12: goto b_8c063228; case 13: goto b_8c06328a; case 14: goto b_8c0632d4; case 15: goto b_8c06332e;
    case 16: goto b_8c063344; case 17: goto b_8c06335a; case 18: goto b_8c063370; case 19: goto b_8c063386;
    case 20: goto b_8c06339c; case 21: goto b_8c0633c0; case 22: goto b_8c0633d6; case 23: goto b_8c0633ec;
    case 24: goto b_8c063402; case 25: goto b_8c063418; case 26: goto b_8c06342e; case 27: goto b_8c063444;
    case 28: goto b_8c06345a; case 29: goto b_8c063470; case 30: goto b_8c063498; case 31: goto b_8c0634ae;
    case 32: goto b_8c0634c4; case 33: goto b_8c0634da; case 34: goto b_8c0634f0; case 35: goto b_8c063506;
    case 36: goto b_8c06351c; case 37: goto b_8c063532; case 38: goto b_8c063548; case 39: goto b_8c063570;
    case 40: goto b_8c063586; case 41: goto b_8c06359c; case 42: goto b_8c0635b2; case 43: goto b_8c0635c8;
    case 44: goto b_8c0635de; case 45: goto b_8c0635f4; case 46: goto b_8c06360a; case 47: goto b_8c063620;
    case 48: goto b_8c063648; case 49: goto b_8c06365e; case 50: goto b_8c06366c; case 51: goto b_8c06367a;
    case 52: goto b_8c063688; case 53: goto b_8c063696; case 54: goto b_8c0636a4; case 55: goto b_8c0636b2;
    case 56: goto b_8c0636c0; case 57: goto b_8c0636ce; case 58: goto b_8c0636dc; case 59: goto b_8c0636ea;
    case 60: goto b_8c063714; case 61: goto b_8c063722; case 62: goto b_8c063730; case 63: goto b_8c06373e;
    case 64: goto b_8c06374c; case 65: goto b_8c06375a; case 66: goto b_8c063768; case 67: goto b_8c063776;
    case 68: goto b_8c063784; case 69: goto b_8c063792; case 70: goto b_8c0637a0; case 71: goto b_8c0637ae;
    case 72: goto b_8c0637d4; case 73: goto b_8c0637e2; case 74: goto b_8c0637f0; case 75: goto b_8c0637fe;
    case 76: goto b_8c06380c; case 77: goto b_8c06381a; case 78: goto b_8c063828; case 79: goto b_8c063836;
    case 80: goto b_8c063844; case 81: goto b_8c063852; case 82: goto b_8c063860; case 83: goto b_8c06386e;
    case 84: goto b_8c063894; case 85: goto b_8c0638a2; case 86: goto b_8c0638b0; case 87: goto b_8c0638be;
    case 88: goto b_8c0638cc; case 89: goto b_8c0638da; case 90: goto b_8c0638e8; case 91: goto b_8c0638f6;
    case 92: goto b_8c063904; case 93: goto b_8c063910; case 94: goto b_8c06391c; case 95: goto b_8c063928;
    case 96: goto b_8c06394c; case 97: goto b_8c063958; case 98: goto b_8c063964; case 99: goto b_8c063970;
    case 100: goto b_8c06397c; case 101: goto b_8c063988; case 102: goto b_8c063994; case 103: goto b_8c0639a0;
    case 104: goto b_8c0639ac; case 105: goto b_8c0639b8; case 106: goto b_8c0639c4; case 107: goto b_8c0639d0;
    case 108: goto b_8c0639f0; case 109: goto b_8c0639fc; case 110: goto b_8c063a10; case 111: goto b_8c063a24;
    case 112: goto b_8c063a38; case 113: goto b_8c063a4c; case 114: goto b_8c063a60; case 115: goto b_8c063a74;
    case 116: goto b_8c063a88; case 117: goto b_8c063aa8; case 118: goto b_8c063abc; case 119: goto b_8c063ad0;
    case 120: goto b_8c063ae4; case 121: goto b_8c063af8; case 122: goto b_8c063b0c; case 123: goto b_8c063b20;
    case 124: goto b_8c063b34; case 125: goto b_8c063b48; case 126: goto b_8c063b68; case 127: goto b_8c063b7c;
    case 128: goto b_8c063b90; case 129: goto b_8c063ba4; case 130: goto b_8c063bb8; case 131: goto b_8c063bcc;
    case 132: goto b_8c063be0; case 133: goto b_8c063bf4; case 134: goto b_8c063c08; case 135: goto b_8c063c28;
    case 136: goto b_8c063c3c; case 137: goto b_8c063c50; case 138: goto b_8c063c64; case 139: goto b_8c063c78;
    case 140: goto b_8c063c8c; case 141: goto b_8c063ca0; case 142: goto b_8c063cb4; case 143: goto b_8c063cc8;
    case 144: goto b_8c063ce8; case 145: goto b_8c063cfc; case 146: goto b_8c063d10; case 147: goto b_8c063d24;
    case 148: goto b_8c063d38; case 149: goto b_8c063d4c; case 150: goto b_8c063d60; case 151: goto b_8c063d74;
    case 152: goto b_8c063d88; case 153: goto b_8c063da8; case 154: goto b_8c063dbc; case 155: goto b_8c063dd0;
    case 156: goto b_8c063de4; case 157: goto b_8c063df8; case 158: goto b_8c063e0c; case 159: goto b_8c063e20;
    case 160: goto b_8c063e34; case 161: goto b_8c063e48; case 162: goto b_8c063e68; case 163: goto b_8c063e7c;
    case 164: goto b_8c063e90; case 165: goto b_8c063ea4; case 166: goto b_8c063eb8; case 167: goto b_8c063ecc;
    case 168: goto b_8c063ee0; case 169: goto b_8c063ef4; case 170: goto b_8c063f08; case 171: goto b_8c063f28;
    case 172: goto b_8c063f3c; case 173: goto b_8c063f50; case 174: goto b_8c063f64; case 175: goto b_8c063f78;
    case 176: goto b_8c063f8c; case 177: goto b_8c063fa0; case 178: goto b_8c063fb4; case 179: goto b_8c063fc8;
    case 180: goto b_8c063fe8; case 181: goto b_8c063ffc; case 182: goto b_8c064010; case 183: goto b_8c064024;
    case 184: goto b_8c064038; case 185: goto b_8c06404c; case 186: goto b_8c064060; case 187: goto b_8c064074;
    case 188: goto b_8c064088; case 189: goto b_8c0640a8; case 190: goto b_8c0640b4; case 191: goto b_8c0640c0;
    case 192: goto b_8c0640cc; case 193: goto b_8c0640d8; case 194: goto b_8c0640e4; case 195: goto b_8c0640f0;
    case 196: goto b_8c0640fc; case 197: goto b_8c064108; case 198: goto b_8c064114; case 199: goto b_8c064120;
    case 200: goto b_8c06412c; case 201: goto b_8c064148; case 202: goto b_8c064154; case 203: goto b_8c064160;
    case 204: goto b_8c06416c; case 205: goto b_8c064178; case 206: goto b_8c064184; case 207: goto b_8c064190;
    case 208: goto b_8c06419c; case 209: goto b_8c0641a8; case 210: goto b_8c0641b4; case 211: goto b_8c0641c0;
    case 212: goto b_8c0641cc; case 213: goto b_8c0641e8; case 214: goto b_8c0641f4; case 215: goto b_8c064200;
    case 216: goto b_8c06420c; case 217: goto b_8c064218; case 218: goto b_8c064224; case 219: goto b_8c064230;
    case 220: goto b_8c06423c; case 221: goto b_8c064248; case 222: goto b_8c064254; case 223: goto b_8c064260;
    case 224: goto b_8c06426c; case 225: goto b_8c064288; case 226: goto b_8c064294; case 227: goto b_8c0642a0;
    case 228: goto b_8c0642ac; case 229: goto b_8c0642b8; case 230: goto b_8c0642c4; case 231: goto b_8c0642d0;
    case 232: goto b_8c0642dc; case 233: goto b_8c0642e8; case 234: goto b_8c0642f4; case 235: goto b_8c064300;
    case 236: goto b_8c06430c; case 237: goto b_8c064328; case 238: goto b_8c064334; case 239: goto b_8c064340;
    case 240: goto b_8c06434c; case 241: goto b_8c064358; case 242: goto b_8c064364; case 243: goto b_8c064370;
    case 244: goto b_8c06437c; case 245: goto b_8c064388; case 246: goto b_8c064394; case 247: goto b_8c0643a0;
    case 248: goto b_8c0643ac; case 249: goto b_8c0643c8; case 250: goto b_8c0643e0; case 251: goto b_8c0643f8;
    case 252: goto b_8c064410; case 253: goto b_8c064428; case 254: goto b_8c064440; case 255: goto b_8c064458;
    default: return;  // a split-off body ran and returned through the tail
    }
b_8c06308e:
    r[1] = f.ld8(player::record(0) + player::kField09) & 0xff;
    r[0] = 10;
    f.call(kSmod, libc_smod, 0x8c063096);
r_8c063096: r[0] += 37; goto done;
b_8c0630a8:
    r[1] = f.ld8(player::record(0) + player::kField09) & 0xff;
    r[0] = 10;
    f.call(kSdiv, libc_sdiv, 0x8c0630b0);
r_8c0630b0: r[1] = r[0]; r[0] = 10; f.call(kSmod, libc_smod, 0x8c0630b8);
r_8c0630b8: r[0] += 37; goto done;
b_8c0630cc:
    r[1] = f.ld8(player::record(1) + player::kField09) & 0xff;
    r[0] = 10;
    f.call(kSmod, libc_smod, 0x8c0630d4);
r_8c0630d4: r[0] += 37; goto done;
b_8c0630e6:
    r[1] = f.ld8(player::record(1) + player::kField09) & 0xff;
    r[0] = 10;
    f.call(kSdiv, libc_sdiv, 0x8c0630ee);
r_8c0630ee: r[1] = r[0]; r[0] = 10; f.call(kSmod, libc_smod, 0x8c0630f6);
r_8c0630f6: r[0] += 37; goto done;
b_8c06310a: r[1] = f.ld16(game_state::kRoundClock); r[0] = 10; f.call(kSmod, libc_smod, 0x8c063112);
r_8c063112: r[0] += 21; goto done;
b_8c063120: r[1] = f.ld16(game_state::kRoundClock); r[0] = 10; f.call(kSdiv, libc_sdiv, 0x8c063128);
r_8c063128: r[1] = r[0]; r[0] = 10; f.call(kSmod, libc_smod, 0x8c063130);
r_8c063130: r[0] += 21; goto done;
b_8c063140: portrait(f, 0, 0); r[0] += 80; goto done;
b_8c063162: portrait(f, 0, 1); r[0] += 121; goto done;
b_8c0631a0: portrait(f, 0, 2); r[0] += 121; goto done;
b_8c0631c2: portrait(f, 1, 0); r[0] += 80; goto done;
b_8c0631e4: portrait(f, 1, 1); r[0] += 121; goto done;
b_8c063206: portrait(f, 1, 2); r[0] += 121; goto done;
b_8c063228: team_char(f, kTeamChars + 2); goto done;
b_8c06328a: team_char(f, kTeamChars + 1); goto done;
b_8c0632d4: team_char(f, kTeamChars + 0); goto done;
b_8c06332e: r[4] = f.ld32(kTallyWords + 0); r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c063336);
r_8c063336: r[0] += 15; goto done;
b_8c063344: r[4] = f.ld32(kTallyWords + 0); r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c06334c);
r_8c06334c: r[0] += 15; goto done;
b_8c06335a: r[4] = f.ld32(kTallyWords + 0); r[5] = 2; f.call(kDigit, fn_8c060a6c, 0x8c063362);
r_8c063362: r[0] += 15; goto done;
b_8c063370: r[4] = f.ld32(kTallyWords + 0); r[5] = 3; f.call(kDigit, fn_8c060a6c, 0x8c063378);
r_8c063378: r[0] += 15; goto done;
b_8c063386: r[4] = f.ld32(kTallyWords + 0); r[5] = 4; f.call(kDigit, fn_8c060a6c, 0x8c06338e);
r_8c06338e: r[0] += 15; goto done;
b_8c06339c: r[4] = f.ld32(kTallyWords + 0); r[5] = 5; f.call(kDigit, fn_8c060a6c, 0x8c0633a4);
r_8c0633a4: r[0] += 15; goto done;
b_8c0633c0: r[4] = f.ld32(kTallyWords + 4); r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c0633c8);
r_8c0633c8: r[0] += 15; goto done;
b_8c0633d6: r[4] = f.ld32(kTallyWords + 4); r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c0633de);
r_8c0633de: r[0] += 15; goto done;
b_8c0633ec: r[4] = f.ld32(kTallyWords + 4); r[5] = 2; f.call(kDigit, fn_8c060a6c, 0x8c0633f4);
r_8c0633f4: r[0] += 15; goto done;
b_8c063402: r[4] = f.ld32(kTallyWords + 4); r[5] = 3; f.call(kDigit, fn_8c060a6c, 0x8c06340a);
r_8c06340a: r[0] += 15; goto done;
b_8c063418: r[4] = f.ld32(kTallyWords + 4); r[5] = 4; f.call(kDigit, fn_8c060a6c, 0x8c063420);
r_8c063420: r[0] += 15; goto done;
b_8c06342e: r[4] = f.ld32(kTallyWords + 4); r[5] = 5; f.call(kDigit, fn_8c060a6c, 0x8c063436);
r_8c063436: r[0] += 15; goto done;
b_8c063444: r[4] = f.ld32(kTallyWords + 8); r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c06344c);
r_8c06344c: r[0] += 15; goto done;
b_8c06345a: r[4] = f.ld32(kTallyWords + 8); r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c063462);
r_8c063462: r[0] += 15; goto done;
b_8c063470: r[4] = f.ld32(kTallyWords + 8); r[5] = 2; f.call(kDigit, fn_8c060a6c, 0x8c063478);
r_8c063478: r[0] += 15; goto done;
b_8c063498: r[4] = f.ld32(kTallyWords + 8); r[5] = 3; f.call(kDigit, fn_8c060a6c, 0x8c0634a0);
r_8c0634a0: r[0] += 15; goto done;
b_8c0634ae: r[4] = f.ld32(kTallyWords + 8); r[5] = 4; f.call(kDigit, fn_8c060a6c, 0x8c0634b6);
r_8c0634b6: r[0] += 15; goto done;
b_8c0634c4: r[4] = f.ld32(kTallyWords + 8); r[5] = 5; f.call(kDigit, fn_8c060a6c, 0x8c0634cc);
r_8c0634cc: r[0] += 15; goto done;
b_8c0634da: r[4] = f.ld32(kTallyWords + 12); r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c0634e2);
r_8c0634e2: r[0] += 15; goto done;
b_8c0634f0: r[4] = f.ld32(kTallyWords + 12); r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c0634f8);
r_8c0634f8: r[0] += 15; goto done;
b_8c063506: r[4] = f.ld32(kTallyWords + 12); r[5] = 2; f.call(kDigit, fn_8c060a6c, 0x8c06350e);
r_8c06350e: r[0] += 15; goto done;
b_8c06351c: r[4] = f.ld32(kTallyWords + 12); r[5] = 3; f.call(kDigit, fn_8c060a6c, 0x8c063524);
r_8c063524: r[0] += 15; goto done;
b_8c063532: r[4] = f.ld32(kTallyWords + 12); r[5] = 4; f.call(kDigit, fn_8c060a6c, 0x8c06353a);
r_8c06353a: r[0] += 15; goto done;
b_8c063548: r[4] = f.ld32(kTallyWords + 12); r[5] = 5; f.call(kDigit, fn_8c060a6c, 0x8c063550);
r_8c063550: r[0] += 15; goto done;
b_8c063570: r[4] = f.ld32(kTallyWords + 16); r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c063578);
r_8c063578: r[0] += 15; goto done;
b_8c063586: r[4] = f.ld32(kTallyWords + 16); r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c06358e);
r_8c06358e: r[0] += 15; goto done;
b_8c06359c: r[4] = f.ld32(kTallyWords + 16); r[5] = 2; f.call(kDigit, fn_8c060a6c, 0x8c0635a4);
r_8c0635a4: r[0] += 15; goto done;
b_8c0635b2: r[4] = f.ld32(kTallyWords + 16); r[5] = 3; f.call(kDigit, fn_8c060a6c, 0x8c0635ba);
r_8c0635ba: r[0] += 15; goto done;
b_8c0635c8: r[4] = f.ld32(kTallyWords + 16); r[5] = 4; f.call(kDigit, fn_8c060a6c, 0x8c0635d0);
r_8c0635d0: r[0] += 15; goto done;
b_8c0635de: r[4] = f.ld32(kTallyWords + 16); r[5] = 5; f.call(kDigit, fn_8c060a6c, 0x8c0635e6);
r_8c0635e6: r[0] += 15; goto done;
b_8c0635f4: r[4] = f.ld32(kTallyWords + 16); r[5] = 6; f.call(kDigit, fn_8c060a6c, 0x8c0635fc);
r_8c0635fc: r[0] += 15; goto done;
b_8c06360a: r[4] = f.ld32(kTallyWords + 16); r[5] = 7; f.call(kDigit, fn_8c060a6c, 0x8c063612);
r_8c063612: r[0] += 15; goto done;
b_8c063620: r[4] = f.ld32(kTallyCount); r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c063628);
r_8c063628: r[0] += 25; goto done;
b_8c063648: r[4] = f.ld32(kTallyCount); r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c063650);
r_8c063650: r[0] += 25; goto done;
b_8c06365e: r[0] = f.ld16(rank_a(0) + kRankCharIds + 0) + 1; goto done;
b_8c06366c: r[0] = f.ld16(rank_a(0) + kRankCharIds + 2) + 1; goto done;
b_8c06367a: r[0] = f.ld16(rank_a(0) + kRankCharIds + 4) + 1; goto done;
b_8c063688: r[0] = f.ld16(rank_a(1) + kRankCharIds + 0) + 1; goto done;
b_8c063696: r[0] = f.ld16(rank_a(1) + kRankCharIds + 2) + 1; goto done;
b_8c0636a4: r[0] = f.ld16(rank_a(1) + kRankCharIds + 4) + 1; goto done;
b_8c0636b2: r[0] = f.ld16(rank_a(2) + kRankCharIds + 0) + 1; goto done;
b_8c0636c0: r[0] = f.ld16(rank_a(2) + kRankCharIds + 2) + 1; goto done;
b_8c0636ce: r[0] = f.ld16(rank_a(2) + kRankCharIds + 4) + 1; goto done;
b_8c0636dc: r[0] = f.ld16(rank_a(3) + kRankCharIds + 0) + 1; goto done;
b_8c0636ea: r[0] = f.ld16(rank_a(3) + kRankCharIds + 2) + 1; goto done;
b_8c063714: r[0] = f.ld16(rank_a(3) + kRankCharIds + 4) + 1; goto done;
b_8c063722: r[0] = f.ld16(rank_a(4) + kRankCharIds + 0) + 1; goto done;
b_8c063730: r[0] = f.ld16(rank_a(4) + kRankCharIds + 2) + 1; goto done;
b_8c06373e: r[0] = f.ld16(rank_a(4) + kRankCharIds + 4) + 1; goto done;
b_8c06374c: r[0] = f.ld16(rank_a(5) + kRankCharIds + 0) + 1; goto done;
b_8c06375a: r[0] = f.ld16(rank_a(5) + kRankCharIds + 2) + 1; goto done;
b_8c063768: r[0] = f.ld16(rank_a(5) + kRankCharIds + 4) + 1; goto done;
b_8c063776: r[0] = f.ld16(rank_a(6) + kRankCharIds + 0) + 1; goto done;
b_8c063784: r[0] = f.ld16(rank_a(6) + kRankCharIds + 2) + 1; goto done;
b_8c063792: r[0] = f.ld16(rank_a(6) + kRankCharIds + 4) + 1; goto done;
b_8c0637a0: r[0] = f.ld16(rank_a(7) + kRankCharIds + 0) + 1; goto done;
b_8c0637ae: r[0] = f.ld16(rank_a(7) + kRankCharIds + 2) + 1; goto done;
b_8c0637d4: r[0] = f.ld16(rank_a(7) + kRankCharIds + 4) + 1; goto done;
b_8c0637e2: r[0] = f.ld16(rank_a(8) + kRankCharIds + 0) + 1; goto done;
b_8c0637f0: r[0] = f.ld16(rank_a(8) + kRankCharIds + 2) + 1; goto done;
b_8c0637fe: r[0] = f.ld16(rank_a(8) + kRankCharIds + 4) + 1; goto done;
b_8c06380c: r[0] = f.ld16(rank_a(9) + kRankCharIds + 0) + 1; goto done;
b_8c06381a: r[0] = f.ld16(rank_a(9) + kRankCharIds + 2) + 1; goto done;
b_8c063828: r[0] = f.ld16(rank_a(9) + kRankCharIds + 4) + 1; goto done;
b_8c063836: r[0] = f.ld8(rank_a(0) + kRankCodes + 0) + 41; goto done;
b_8c063844: r[0] = f.ld8(rank_a(0) + kRankCodes + 1) + 41; goto done;
b_8c063852: r[0] = f.ld8(rank_a(0) + kRankCodes + 2) + 41; goto done;
b_8c063860: r[0] = f.ld8(rank_a(1) + kRankCodes + 0) + 41; goto done;
b_8c06386e: r[0] = f.ld8(rank_a(1) + kRankCodes + 1) + 41; goto done;
b_8c063894: r[0] = f.ld8(rank_a(1) + kRankCodes + 2) + 41; goto done;
b_8c0638a2: r[0] = f.ld8(rank_a(2) + kRankCodes + 0) + 41; goto done;
b_8c0638b0: r[0] = f.ld8(rank_a(2) + kRankCodes + 1) + 41; goto done;
b_8c0638be: r[0] = f.ld8(rank_a(2) + kRankCodes + 2) + 41; goto done;
b_8c0638cc: r[0] = f.ld8(rank_a(3) + kRankCodes + 0) + 41; goto done;
b_8c0638da: r[0] = f.ld8(rank_a(3) + kRankCodes + 1) + 41; goto done;
b_8c0638e8: r[0] = f.ld8(rank_a(3) + kRankCodes + 2) + 41; goto done;
b_8c0638f6: r[0] = f.ld8(rank_a(4) + kRankCodes + 0) + 41; goto done;
b_8c063904: r[0] = f.ld8(rank_a(4) + kRankCodes + 1) + 41; goto done;
b_8c063910: r[0] = f.ld8(rank_a(4) + kRankCodes + 2) + 41; goto done;
b_8c06391c: r[0] = f.ld8(rank_a(5) + kRankCodes + 0) + 41; goto done;
b_8c063928: r[0] = f.ld8(rank_a(5) + kRankCodes + 1) + 41; goto done;
b_8c06394c: r[0] = f.ld8(rank_a(5) + kRankCodes + 2) + 41; goto done;
b_8c063958: r[0] = f.ld8(rank_a(6) + kRankCodes + 0) + 41; goto done;
b_8c063964: r[0] = f.ld8(rank_a(6) + kRankCodes + 1) + 41; goto done;
b_8c063970: r[0] = f.ld8(rank_a(6) + kRankCodes + 2) + 41; goto done;
b_8c06397c: r[0] = f.ld8(rank_a(7) + kRankCodes + 0) + 41; goto done;
b_8c063988: r[0] = f.ld8(rank_a(7) + kRankCodes + 1) + 41; goto done;
b_8c063994: r[0] = f.ld8(rank_a(7) + kRankCodes + 2) + 41; goto done;
b_8c0639a0: r[0] = f.ld8(rank_a(8) + kRankCodes + 0) + 41; goto done;
b_8c0639ac: r[0] = f.ld8(rank_a(8) + kRankCodes + 1) + 41; goto done;
b_8c0639b8: r[0] = f.ld8(rank_a(8) + kRankCodes + 2) + 41; goto done;
b_8c0639c4: r[0] = f.ld8(rank_a(9) + kRankCodes + 0) + 41; goto done;
b_8c0639d0: r[0] = f.ld8(rank_a(9) + kRankCodes + 1) + 41; goto done;
b_8c0639f0: r[0] = f.ld8(rank_a(9) + kRankCodes + 2) + 41; goto done;
b_8c0639fc: r[4] = f.ld32(rank_a(0) + kRankAKey); r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c063a04);
r_8c063a04: r[0] += 89; goto done;
b_8c063a10: r[4] = f.ld32(rank_a(0) + kRankAKey); r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c063a18);
r_8c063a18: r[0] += 89; goto done;
b_8c063a24: r[4] = f.ld32(rank_a(0) + kRankAKey); r[5] = 2; f.call(kDigit, fn_8c060a6c, 0x8c063a2c);
r_8c063a2c: r[0] += 89; goto done;
b_8c063a38: r[4] = f.ld32(rank_a(0) + kRankAKey); r[5] = 3; f.call(kDigit, fn_8c060a6c, 0x8c063a40);
r_8c063a40: r[0] += 89; goto done;
b_8c063a4c: r[4] = f.ld32(rank_a(0) + kRankAKey); r[5] = 4; f.call(kDigit, fn_8c060a6c, 0x8c063a54);
r_8c063a54: r[0] += 89; goto done;
b_8c063a60: r[4] = f.ld32(rank_a(0) + kRankAKey); r[5] = 5; f.call(kDigit, fn_8c060a6c, 0x8c063a68);
r_8c063a68: r[0] += 89; goto done;
b_8c063a74: r[4] = f.ld32(rank_a(0) + kRankAKey); r[5] = 6; f.call(kDigit, fn_8c060a6c, 0x8c063a7c);
r_8c063a7c: r[0] += 89; goto done;
b_8c063a88: r[4] = f.ld32(rank_a(0) + kRankAKey); r[5] = 7; f.call(kDigit, fn_8c060a6c, 0x8c063a90);
r_8c063a90: r[0] += 89; goto done;
b_8c063aa8: r[4] = f.ld32(rank_a(1) + kRankAKey); r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c063ab0);
r_8c063ab0: r[0] += 89; goto done;
b_8c063abc: r[4] = f.ld32(rank_a(1) + kRankAKey); r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c063ac4);
r_8c063ac4: r[0] += 89; goto done;
b_8c063ad0: r[4] = f.ld32(rank_a(1) + kRankAKey); r[5] = 2; f.call(kDigit, fn_8c060a6c, 0x8c063ad8);
r_8c063ad8: r[0] += 89; goto done;
b_8c063ae4: r[4] = f.ld32(rank_a(1) + kRankAKey); r[5] = 3; f.call(kDigit, fn_8c060a6c, 0x8c063aec);
r_8c063aec: r[0] += 89; goto done;
b_8c063af8: r[4] = f.ld32(rank_a(1) + kRankAKey); r[5] = 4; f.call(kDigit, fn_8c060a6c, 0x8c063b00);
r_8c063b00: r[0] += 89; goto done;
b_8c063b0c: r[4] = f.ld32(rank_a(1) + kRankAKey); r[5] = 5; f.call(kDigit, fn_8c060a6c, 0x8c063b14);
r_8c063b14: r[0] += 89; goto done;
b_8c063b20: r[4] = f.ld32(rank_a(1) + kRankAKey); r[5] = 6; f.call(kDigit, fn_8c060a6c, 0x8c063b28);
r_8c063b28: r[0] += 89; goto done;
b_8c063b34: r[4] = f.ld32(rank_a(1) + kRankAKey); r[5] = 7; f.call(kDigit, fn_8c060a6c, 0x8c063b3c);
r_8c063b3c: r[0] += 89; goto done;
b_8c063b48: r[4] = f.ld32(rank_a(2) + kRankAKey); r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c063b50);
r_8c063b50: r[0] += 89; goto done;
b_8c063b68: r[4] = f.ld32(rank_a(2) + kRankAKey); r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c063b70);
r_8c063b70: r[0] += 89; goto done;
b_8c063b7c: r[4] = f.ld32(rank_a(2) + kRankAKey); r[5] = 2; f.call(kDigit, fn_8c060a6c, 0x8c063b84);
r_8c063b84: r[0] += 89; goto done;
b_8c063b90: r[4] = f.ld32(rank_a(2) + kRankAKey); r[5] = 3; f.call(kDigit, fn_8c060a6c, 0x8c063b98);
r_8c063b98: r[0] += 89; goto done;
b_8c063ba4: r[4] = f.ld32(rank_a(2) + kRankAKey); r[5] = 4; f.call(kDigit, fn_8c060a6c, 0x8c063bac);
r_8c063bac: r[0] += 89; goto done;
b_8c063bb8: r[4] = f.ld32(rank_a(2) + kRankAKey); r[5] = 5; f.call(kDigit, fn_8c060a6c, 0x8c063bc0);
r_8c063bc0: r[0] += 89; goto done;
b_8c063bcc: r[4] = f.ld32(rank_a(2) + kRankAKey); r[5] = 6; f.call(kDigit, fn_8c060a6c, 0x8c063bd4);
r_8c063bd4: r[0] += 89; goto done;
b_8c063be0: r[4] = f.ld32(rank_a(2) + kRankAKey); r[5] = 7; f.call(kDigit, fn_8c060a6c, 0x8c063be8);
r_8c063be8: r[0] += 89; goto done;
b_8c063bf4: r[4] = f.ld32(rank_a(3) + kRankAKey); r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c063bfc);
r_8c063bfc: r[0] += 89; goto done;
b_8c063c08: r[4] = f.ld32(rank_a(3) + kRankAKey); r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c063c10);
r_8c063c10: r[0] += 89; goto done;
b_8c063c28: r[4] = f.ld32(rank_a(3) + kRankAKey); r[5] = 2; f.call(kDigit, fn_8c060a6c, 0x8c063c30);
r_8c063c30: r[0] += 89; goto done;
b_8c063c3c: r[4] = f.ld32(rank_a(3) + kRankAKey); r[5] = 3; f.call(kDigit, fn_8c060a6c, 0x8c063c44);
r_8c063c44: r[0] += 89; goto done;
b_8c063c50: r[4] = f.ld32(rank_a(3) + kRankAKey); r[5] = 4; f.call(kDigit, fn_8c060a6c, 0x8c063c58);
r_8c063c58: r[0] += 89; goto done;
b_8c063c64: r[4] = f.ld32(rank_a(3) + kRankAKey); r[5] = 5; f.call(kDigit, fn_8c060a6c, 0x8c063c6c);
r_8c063c6c: r[0] += 89; goto done;
b_8c063c78: r[4] = f.ld32(rank_a(3) + kRankAKey); r[5] = 6; f.call(kDigit, fn_8c060a6c, 0x8c063c80);
r_8c063c80: r[0] += 89; goto done;
b_8c063c8c: r[4] = f.ld32(rank_a(3) + kRankAKey); r[5] = 7; f.call(kDigit, fn_8c060a6c, 0x8c063c94);
r_8c063c94: r[0] += 89; goto done;
b_8c063ca0: r[4] = f.ld32(rank_a(4) + kRankAKey); r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c063ca8);
r_8c063ca8: r[0] += 89; goto done;
b_8c063cb4: r[4] = f.ld32(rank_a(4) + kRankAKey); r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c063cbc);
r_8c063cbc: r[0] += 89; goto done;
b_8c063cc8: r[4] = f.ld32(rank_a(4) + kRankAKey); r[5] = 2; f.call(kDigit, fn_8c060a6c, 0x8c063cd0);
r_8c063cd0: r[0] += 89; goto done;
b_8c063ce8: r[4] = f.ld32(rank_a(4) + kRankAKey); r[5] = 3; f.call(kDigit, fn_8c060a6c, 0x8c063cf0);
r_8c063cf0: r[0] += 89; goto done;
b_8c063cfc: r[4] = f.ld32(rank_a(4) + kRankAKey); r[5] = 4; f.call(kDigit, fn_8c060a6c, 0x8c063d04);
r_8c063d04: r[0] += 89; goto done;
b_8c063d10: r[4] = f.ld32(rank_a(4) + kRankAKey); r[5] = 5; f.call(kDigit, fn_8c060a6c, 0x8c063d18);
r_8c063d18: r[0] += 89; goto done;
b_8c063d24: r[4] = f.ld32(rank_a(4) + kRankAKey); r[5] = 6; f.call(kDigit, fn_8c060a6c, 0x8c063d2c);
r_8c063d2c: r[0] += 89; goto done;
b_8c063d38: r[4] = f.ld32(rank_a(4) + kRankAKey); r[5] = 7; f.call(kDigit, fn_8c060a6c, 0x8c063d40);
r_8c063d40: r[0] += 89; goto done;
b_8c063d4c: r[4] = f.ld32(rank_a(5) + kRankAKey); r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c063d54);
r_8c063d54: r[0] += 89; goto done;
b_8c063d60: r[4] = f.ld32(rank_a(5) + kRankAKey); r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c063d68);
r_8c063d68: r[0] += 89; goto done;
b_8c063d74: r[4] = f.ld32(rank_a(5) + kRankAKey); r[5] = 2; f.call(kDigit, fn_8c060a6c, 0x8c063d7c);
r_8c063d7c: r[0] += 89; goto done;
b_8c063d88: r[4] = f.ld32(rank_a(5) + kRankAKey); r[5] = 3; f.call(kDigit, fn_8c060a6c, 0x8c063d90);
r_8c063d90: r[0] += 89; goto done;
b_8c063da8: r[4] = f.ld32(rank_a(5) + kRankAKey); r[5] = 4; f.call(kDigit, fn_8c060a6c, 0x8c063db0);
r_8c063db0: r[0] += 89; goto done;
b_8c063dbc: r[4] = f.ld32(rank_a(5) + kRankAKey); r[5] = 5; f.call(kDigit, fn_8c060a6c, 0x8c063dc4);
r_8c063dc4: r[0] += 89; goto done;
b_8c063dd0: r[4] = f.ld32(rank_a(5) + kRankAKey); r[5] = 6; f.call(kDigit, fn_8c060a6c, 0x8c063dd8);
r_8c063dd8: r[0] += 89; goto done;
b_8c063de4: r[4] = f.ld32(rank_a(5) + kRankAKey); r[5] = 7; f.call(kDigit, fn_8c060a6c, 0x8c063dec);
r_8c063dec: r[0] += 89; goto done;
b_8c063df8: r[4] = f.ld32(rank_a(6) + kRankAKey); r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c063e00);
r_8c063e00: r[0] += 89; goto done;
b_8c063e0c: r[4] = f.ld32(rank_a(6) + kRankAKey); r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c063e14);
r_8c063e14: r[0] += 89; goto done;
b_8c063e20: r[4] = f.ld32(rank_a(6) + kRankAKey); r[5] = 2; f.call(kDigit, fn_8c060a6c, 0x8c063e28);
r_8c063e28: r[0] += 89; goto done;
b_8c063e34: r[4] = f.ld32(rank_a(6) + kRankAKey); r[5] = 3; f.call(kDigit, fn_8c060a6c, 0x8c063e3c);
r_8c063e3c: r[0] += 89; goto done;
b_8c063e48: r[4] = f.ld32(rank_a(6) + kRankAKey); r[5] = 4; f.call(kDigit, fn_8c060a6c, 0x8c063e50);
r_8c063e50: r[0] += 89; goto done;
b_8c063e68: r[4] = f.ld32(rank_a(6) + kRankAKey); r[5] = 5; f.call(kDigit, fn_8c060a6c, 0x8c063e70);
r_8c063e70: r[0] += 89; goto done;
b_8c063e7c: r[4] = f.ld32(rank_a(6) + kRankAKey); r[5] = 6; f.call(kDigit, fn_8c060a6c, 0x8c063e84);
r_8c063e84: r[0] += 89; goto done;
b_8c063e90: r[4] = f.ld32(rank_a(6) + kRankAKey); r[5] = 7; f.call(kDigit, fn_8c060a6c, 0x8c063e98);
r_8c063e98: r[0] += 89; goto done;
b_8c063ea4: r[4] = f.ld32(rank_a(7) + kRankAKey); r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c063eac);
r_8c063eac: r[0] += 89; goto done;
b_8c063eb8: r[4] = f.ld32(rank_a(7) + kRankAKey); r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c063ec0);
r_8c063ec0: r[0] += 89; goto done;
b_8c063ecc: r[4] = f.ld32(rank_a(7) + kRankAKey); r[5] = 2; f.call(kDigit, fn_8c060a6c, 0x8c063ed4);
r_8c063ed4: r[0] += 89; goto done;
b_8c063ee0: r[4] = f.ld32(rank_a(7) + kRankAKey); r[5] = 3; f.call(kDigit, fn_8c060a6c, 0x8c063ee8);
r_8c063ee8: r[0] += 89; goto done;
b_8c063ef4: r[4] = f.ld32(rank_a(7) + kRankAKey); r[5] = 4; f.call(kDigit, fn_8c060a6c, 0x8c063efc);
r_8c063efc: r[0] += 89; goto done;
b_8c063f08: r[4] = f.ld32(rank_a(7) + kRankAKey); r[5] = 5; f.call(kDigit, fn_8c060a6c, 0x8c063f10);
r_8c063f10: r[0] += 89; goto done;
b_8c063f28: r[4] = f.ld32(rank_a(7) + kRankAKey); r[5] = 6; f.call(kDigit, fn_8c060a6c, 0x8c063f30);
r_8c063f30: r[0] += 89; goto done;
b_8c063f3c: r[4] = f.ld32(rank_a(7) + kRankAKey); r[5] = 7; f.call(kDigit, fn_8c060a6c, 0x8c063f44);
r_8c063f44: r[0] += 89; goto done;
b_8c063f50: r[4] = f.ld32(rank_a(8) + kRankAKey); r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c063f58);
r_8c063f58: r[0] += 89; goto done;
b_8c063f64: r[4] = f.ld32(rank_a(8) + kRankAKey); r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c063f6c);
r_8c063f6c: r[0] += 89; goto done;
b_8c063f78: r[4] = f.ld32(rank_a(8) + kRankAKey); r[5] = 2; f.call(kDigit, fn_8c060a6c, 0x8c063f80);
r_8c063f80: r[0] += 89; goto done;
b_8c063f8c: r[4] = f.ld32(rank_a(8) + kRankAKey); r[5] = 3; f.call(kDigit, fn_8c060a6c, 0x8c063f94);
r_8c063f94: r[0] += 89; goto done;
b_8c063fa0: r[4] = f.ld32(rank_a(8) + kRankAKey); r[5] = 4; f.call(kDigit, fn_8c060a6c, 0x8c063fa8);
r_8c063fa8: r[0] += 89; goto done;
b_8c063fb4: r[4] = f.ld32(rank_a(8) + kRankAKey); r[5] = 5; f.call(kDigit, fn_8c060a6c, 0x8c063fbc);
r_8c063fbc: r[0] += 89; goto done;
b_8c063fc8: r[4] = f.ld32(rank_a(8) + kRankAKey); r[5] = 6; f.call(kDigit, fn_8c060a6c, 0x8c063fd0);
r_8c063fd0: r[0] += 89; goto done;
b_8c063fe8: r[4] = f.ld32(rank_a(8) + kRankAKey); r[5] = 7; f.call(kDigit, fn_8c060a6c, 0x8c063ff0);
r_8c063ff0: r[0] += 89; goto done;
b_8c063ffc: r[4] = f.ld32(rank_a(9) + kRankAKey); r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c064004);
r_8c064004: r[0] += 89; goto done;
b_8c064010: r[4] = f.ld32(rank_a(9) + kRankAKey); r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c064018);
r_8c064018: r[0] += 89; goto done;
b_8c064024: r[4] = f.ld32(rank_a(9) + kRankAKey); r[5] = 2; f.call(kDigit, fn_8c060a6c, 0x8c06402c);
r_8c06402c: r[0] += 89; goto done;
b_8c064038: r[4] = f.ld32(rank_a(9) + kRankAKey); r[5] = 3; f.call(kDigit, fn_8c060a6c, 0x8c064040);
r_8c064040: r[0] += 89; goto done;
b_8c06404c: r[4] = f.ld32(rank_a(9) + kRankAKey); r[5] = 4; f.call(kDigit, fn_8c060a6c, 0x8c064054);
r_8c064054: r[0] += 89; goto done;
b_8c064060: r[4] = f.ld32(rank_a(9) + kRankAKey); r[5] = 5; f.call(kDigit, fn_8c060a6c, 0x8c064068);
r_8c064068: r[0] += 89; goto done;
b_8c064074: r[4] = f.ld32(rank_a(9) + kRankAKey); r[5] = 6; f.call(kDigit, fn_8c060a6c, 0x8c06407c);
r_8c06407c: r[0] += 89; goto done;
b_8c064088: r[4] = f.ld32(rank_a(9) + kRankAKey); r[5] = 7; f.call(kDigit, fn_8c060a6c, 0x8c064090);
r_8c064090: r[0] += 89; goto done;
b_8c0640a8: r[0] = f.ld16(rank_b(0) + kRankCharIds + 0) + 1; goto done;
b_8c0640b4: r[0] = f.ld16(rank_b(0) + kRankCharIds + 2) + 1; goto done;
b_8c0640c0: r[0] = f.ld16(rank_b(0) + kRankCharIds + 4) + 1; goto done;
b_8c0640cc: r[0] = f.ld16(rank_b(1) + kRankCharIds + 0) + 1; goto done;
b_8c0640d8: r[0] = f.ld16(rank_b(1) + kRankCharIds + 2) + 1; goto done;
b_8c0640e4: r[0] = f.ld16(rank_b(1) + kRankCharIds + 4) + 1; goto done;
b_8c0640f0: r[0] = f.ld16(rank_b(2) + kRankCharIds + 0) + 1; goto done;
b_8c0640fc: r[0] = f.ld16(rank_b(2) + kRankCharIds + 2) + 1; goto done;
b_8c064108: r[0] = f.ld16(rank_b(2) + kRankCharIds + 4) + 1; goto done;
b_8c064114: r[0] = f.ld16(rank_b(3) + kRankCharIds + 0) + 1; goto done;
b_8c064120: r[0] = f.ld16(rank_b(3) + kRankCharIds + 2) + 1; goto done;
b_8c06412c: r[0] = f.ld16(rank_b(3) + kRankCharIds + 4) + 1; goto done;
b_8c064148: r[0] = f.ld16(rank_b(4) + kRankCharIds + 0) + 1; goto done;
b_8c064154: r[0] = f.ld16(rank_b(4) + kRankCharIds + 2) + 1; goto done;
b_8c064160: r[0] = f.ld16(rank_b(4) + kRankCharIds + 4) + 1; goto done;
b_8c06416c: r[0] = f.ld16(rank_b(5) + kRankCharIds + 0) + 1; goto done;
b_8c064178: r[0] = f.ld16(rank_b(5) + kRankCharIds + 2) + 1; goto done;
b_8c064184: r[0] = f.ld16(rank_b(5) + kRankCharIds + 4) + 1; goto done;
b_8c064190: r[0] = f.ld16(rank_b(6) + kRankCharIds + 0) + 1; goto done;
b_8c06419c: r[0] = f.ld16(rank_b(6) + kRankCharIds + 2) + 1; goto done;
b_8c0641a8: r[0] = f.ld16(rank_b(6) + kRankCharIds + 4) + 1; goto done;
b_8c0641b4: r[0] = f.ld16(rank_b(7) + kRankCharIds + 0) + 1; goto done;
b_8c0641c0: r[0] = f.ld16(rank_b(7) + kRankCharIds + 2) + 1; goto done;
b_8c0641cc: r[0] = f.ld16(rank_b(7) + kRankCharIds + 4) + 1; goto done;
b_8c0641e8: r[0] = f.ld16(rank_b(8) + kRankCharIds + 0) + 1; goto done;
b_8c0641f4: r[0] = f.ld16(rank_b(8) + kRankCharIds + 2) + 1; goto done;
b_8c064200: r[0] = f.ld16(rank_b(8) + kRankCharIds + 4) + 1; goto done;
b_8c06420c: r[0] = f.ld16(rank_b(9) + kRankCharIds + 0) + 1; goto done;
b_8c064218: r[0] = f.ld16(rank_b(9) + kRankCharIds + 2) + 1; goto done;
b_8c064224: r[0] = f.ld16(rank_b(9) + kRankCharIds + 4) + 1; goto done;
b_8c064230: r[0] = f.ld8(rank_b(0) + kRankCodes + 0) + 41; goto done;
b_8c06423c: r[0] = f.ld8(rank_b(0) + kRankCodes + 1) + 41; goto done;
b_8c064248: r[0] = f.ld8(rank_b(0) + kRankCodes + 2) + 41; goto done;
b_8c064254: r[0] = f.ld8(rank_b(1) + kRankCodes + 0) + 41; goto done;
b_8c064260: r[0] = f.ld8(rank_b(1) + kRankCodes + 1) + 41; goto done;
b_8c06426c: r[0] = f.ld8(rank_b(1) + kRankCodes + 2) + 41; goto done;
b_8c064288: r[0] = f.ld8(rank_b(2) + kRankCodes + 0) + 41; goto done;
b_8c064294: r[0] = f.ld8(rank_b(2) + kRankCodes + 1) + 41; goto done;
b_8c0642a0: r[0] = f.ld8(rank_b(2) + kRankCodes + 2) + 41; goto done;
b_8c0642ac: r[0] = f.ld8(rank_b(3) + kRankCodes + 0) + 41; goto done;
b_8c0642b8: r[0] = f.ld8(rank_b(3) + kRankCodes + 1) + 41; goto done;
b_8c0642c4: r[0] = f.ld8(rank_b(3) + kRankCodes + 2) + 41; goto done;
b_8c0642d0: r[0] = f.ld8(rank_b(4) + kRankCodes + 0) + 41; goto done;
b_8c0642dc: r[0] = f.ld8(rank_b(4) + kRankCodes + 1) + 41; goto done;
b_8c0642e8: r[0] = f.ld8(rank_b(4) + kRankCodes + 2) + 41; goto done;
b_8c0642f4: r[0] = f.ld8(rank_b(5) + kRankCodes + 0) + 41; goto done;
b_8c064300: r[0] = f.ld8(rank_b(5) + kRankCodes + 1) + 41; goto done;
b_8c06430c: r[0] = f.ld8(rank_b(5) + kRankCodes + 2) + 41; goto done;
b_8c064328: r[0] = f.ld8(rank_b(6) + kRankCodes + 0) + 41; goto done;
b_8c064334: r[0] = f.ld8(rank_b(6) + kRankCodes + 1) + 41; goto done;
b_8c064340: r[0] = f.ld8(rank_b(6) + kRankCodes + 2) + 41; goto done;
b_8c06434c: r[0] = f.ld8(rank_b(7) + kRankCodes + 0) + 41; goto done;
b_8c064358: r[0] = f.ld8(rank_b(7) + kRankCodes + 1) + 41; goto done;
b_8c064364: r[0] = f.ld8(rank_b(7) + kRankCodes + 2) + 41; goto done;
b_8c064370: r[0] = f.ld8(rank_b(8) + kRankCodes + 0) + 41; goto done;
b_8c06437c: r[0] = f.ld8(rank_b(8) + kRankCodes + 1) + 41; goto done;
b_8c064388: r[0] = f.ld8(rank_b(8) + kRankCodes + 2) + 41; goto done;
b_8c064394: r[0] = f.ld8(rank_b(9) + kRankCodes + 0) + 41; goto done;
b_8c0643a0: r[0] = f.ld8(rank_b(9) + kRankCodes + 1) + 41; goto done;
b_8c0643ac: r[0] = f.ld8(rank_b(9) + kRankCodes + 2) + 41; goto done;
b_8c0643c8: r[4] = f.ld16(rank_b(0) + kRankBKey) & 0xffff; r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c0643d0);
r_8c0643d0: r[0] += 89; goto done;
b_8c0643e0: r[4] = f.ld16(rank_b(0) + kRankBKey) & 0xffff; r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c0643e8);
r_8c0643e8: r[0] += 89; goto done;
b_8c0643f8: r[4] = f.ld16(rank_b(1) + kRankBKey) & 0xffff; r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c064400);
r_8c064400: r[0] += 89; goto done;
b_8c064410: r[4] = f.ld16(rank_b(1) + kRankBKey) & 0xffff; r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c064418);
r_8c064418: r[0] += 89; goto done;
b_8c064428: r[4] = f.ld16(rank_b(2) + kRankBKey) & 0xffff; r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c064430);
r_8c064430: r[0] += 89; goto done;
b_8c064440: r[4] = f.ld16(rank_b(2) + kRankBKey) & 0xffff; r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c064448);
r_8c064448: r[0] += 89; goto done;
b_8c064458: r[4] = f.ld16(rank_b(3) + kRankBKey) & 0xffff; r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c064460);
r_8c064460: r[0] += 89; goto done;
done:
    result(f);
leave:
    return tail(f);
}

TAVUN_FUNCTION(fn_8c064470) {
    Fn f(ctx, mem, resume_pc, 0x8c064470);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c064470: goto b_8c064470;
    case 0x8c064478: goto r_8c064478;
    default: return f.miss();
    }
b_8c064470: r[4] = f.ld16(rank_b(3) + kRankBKey) & 0xffff; r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c064478);
r_8c064478: r[0] += 89; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c06449c) {
    Fn f(ctx, mem, resume_pc, 0x8c06449c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06449c: goto b_8c06449c;
    case 0x8c0644a4: goto r_8c0644a4;
    default: return f.miss();
    }
b_8c06449c: r[4] = f.ld16(rank_b(4) + kRankBKey) & 0xffff; r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c0644a4);
r_8c0644a4: r[0] += 89; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c0644b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0644b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0644b4: goto b_8c0644b4;
    case 0x8c0644bc: goto r_8c0644bc;
    default: return f.miss();
    }
b_8c0644b4: r[4] = f.ld16(rank_b(4) + kRankBKey) & 0xffff; r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c0644bc);
r_8c0644bc: r[0] += 89; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c0644cc) {
    Fn f(ctx, mem, resume_pc, 0x8c0644cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0644cc: goto b_8c0644cc;
    case 0x8c0644d4: goto r_8c0644d4;
    default: return f.miss();
    }
b_8c0644cc: r[4] = f.ld16(rank_b(5) + kRankBKey) & 0xffff; r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c0644d4);
r_8c0644d4: r[0] += 89; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c0644e4) {
    Fn f(ctx, mem, resume_pc, 0x8c0644e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0644e4: goto b_8c0644e4;
    case 0x8c0644ec: goto r_8c0644ec;
    default: return f.miss();
    }
b_8c0644e4: r[4] = f.ld16(rank_b(5) + kRankBKey) & 0xffff; r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c0644ec);
r_8c0644ec: r[0] += 89; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c0644fc) {
    Fn f(ctx, mem, resume_pc, 0x8c0644fc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0644fc: goto b_8c0644fc;
    case 0x8c064504: goto r_8c064504;
    default: return f.miss();
    }
b_8c0644fc: r[4] = f.ld16(rank_b(6) + kRankBKey) & 0xffff; r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c064504);
r_8c064504: r[0] += 89; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c064514) {
    Fn f(ctx, mem, resume_pc, 0x8c064514);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c064514: goto b_8c064514;
    case 0x8c06451c: goto r_8c06451c;
    default: return f.miss();
    }
b_8c064514: r[4] = f.ld16(rank_b(6) + kRankBKey) & 0xffff; r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c06451c);
r_8c06451c: r[0] += 89; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c06452c) {
    Fn f(ctx, mem, resume_pc, 0x8c06452c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06452c: goto b_8c06452c;
    case 0x8c064534: goto r_8c064534;
    default: return f.miss();
    }
b_8c06452c: r[4] = f.ld16(rank_b(7) + kRankBKey) & 0xffff; r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c064534);
r_8c064534: r[0] += 89; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c064544) {
    Fn f(ctx, mem, resume_pc, 0x8c064544);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c064544: goto b_8c064544;
    case 0x8c06454c: goto r_8c06454c;
    default: return f.miss();
    }
b_8c064544: r[4] = f.ld16(rank_b(7) + kRankBKey) & 0xffff; r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c06454c);
r_8c06454c: r[0] += 89; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c064570) {
    Fn f(ctx, mem, resume_pc, 0x8c064570);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c064570: goto b_8c064570;
    case 0x8c064578: goto r_8c064578;
    default: return f.miss();
    }
b_8c064570: r[4] = f.ld16(rank_b(8) + kRankBKey) & 0xffff; r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c064578);
r_8c064578: r[0] += 89; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c064588) {
    Fn f(ctx, mem, resume_pc, 0x8c064588);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c064588: goto b_8c064588;
    case 0x8c064590: goto r_8c064590;
    default: return f.miss();
    }
b_8c064588: r[4] = f.ld16(rank_b(8) + kRankBKey) & 0xffff; r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c064590);
r_8c064590: r[0] += 89; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c0645a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0645a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0645a0: goto b_8c0645a0;
    case 0x8c0645a8: goto r_8c0645a8;
    default: return f.miss();
    }
b_8c0645a0: r[4] = f.ld16(rank_b(9) + kRankBKey) & 0xffff; r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c0645a8);
r_8c0645a8: r[0] += 89; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c0645b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0645b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0645b8: goto b_8c0645b8;
    case 0x8c0645c0: goto r_8c0645c0;
    default: return f.miss();
    }
b_8c0645b8: r[4] = f.ld16(rank_b(9) + kRankBKey) & 0xffff; r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c0645c0);
r_8c0645c0: r[0] += 89; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c0645d0) {
    Fn f(ctx, mem, resume_pc, 0x8c0645d0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0645d0: goto b_8c0645d0;
    case 0x8c0645d8: goto r_8c0645d8;
    default: return f.miss();
    }
b_8c0645d0: r[4] = f.ld32(kCountdown); r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c0645d8);
r_8c0645d8: r[0] += 4; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c0645e4) {
    Fn f(ctx, mem, resume_pc, 0x8c0645e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0645e4: goto b_8c0645e4;
    case 0x8c0645ec: goto r_8c0645ec;
    default: return f.miss();
    }
b_8c0645e4: r[4] = f.ld32(kCountdown); r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c0645ec);
r_8c0645ec: r[0] += 4; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c0645f8) {
    Fn f(ctx, mem, resume_pc, 0x8c0645f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0645f8: goto b_8c0645f8;
    case 0x8c064600: goto r_8c064600;
    default: return f.miss();
    }
b_8c0645f8:
    r[1] = f.ld32(player::record(0) + player::kTeamResource);
    r[0] = kGaugeUnit;
    f.call(kSdiv, libc_sdiv, 0x8c064600);
r_8c064600: f.st32(r[15] + kLookupScratch, r[0]); r[0] = f.ld32(r[15] + kLookupScratch) + 31; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c06460e) {
    Fn f(ctx, mem, resume_pc, 0x8c06460e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06460e: goto b_8c06460e;
    case 0x8c064616: goto r_8c064616;
    default: return f.miss();
    }
b_8c06460e:
    r[1] = f.ld32(player::record(1) + player::kTeamResource);
    r[0] = kGaugeUnit;
    f.call(kSdiv, libc_sdiv, 0x8c064616);
r_8c064616: f.st32(r[15] + kLookupScratch, r[0]); r[0] = f.ld32(r[15] + kLookupScratch) + 31; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c064640) {
    Fn f(ctx, mem, resume_pc, 0x8c064640);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c064640: goto b_8c064640;
    case 0x8c064648: goto r_8c064648;
    default: return f.miss();
    }
b_8c064640:
    r[1] = f.ld32(player::record(0) + player::kTeamResource + 4);
    r[0] = kGaugeUnit;
    f.call(kSdiv, libc_sdiv, 0x8c064648);
r_8c064648: r[0] = (r[0] == 1 || r[0] == 2) ? 12 : kNoFrame; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c06466c) {
    Fn f(ctx, mem, resume_pc, 0x8c06466c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06466c: goto b_8c06466c;
    case 0x8c064674: goto r_8c064674;
    default: return f.miss();
    }
b_8c06466c:
    r[1] = f.ld32(player::record(1) + player::kTeamResource + 4);
    r[0] = kGaugeUnit;
    f.call(kSdiv, libc_sdiv, 0x8c064674);
r_8c064674: r[0] = (r[0] == 1 || r[0] == 2) ? 12 : kNoFrame; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c064698) {
    Fn f(ctx, mem, resume_pc, 0x8c064698);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c064698: goto b_8c064698;
    default: return f.miss();
    }
b_8c064698: r[0] = kNoFrame; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c0646a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0646a0);
    switch (f.at()) {
    case 0x8c0646a0: goto b_8c0646a0;
    default: return f.miss();
    }
b_8c0646a0:
    return tail(f);
}

TAVUN_FUNCTION(fn_8c0646a4) {
    Fn f(ctx, mem, resume_pc, 0x8c0646a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0646a4: goto b_8c0646a4;
    case 0x8c0646ac: goto r_8c0646ac;
    default: return f.miss();
    }
b_8c0646a4:
    r[1] = f.ld32(player::record(0) + player::kTeamResource + 4);
    r[0] = kGaugeUnit;
    f.call(kSdiv, libc_sdiv, 0x8c0646ac);
r_8c0646ac: r[0] = r[0] == 2 ? 13 : kNoFrame; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c0646dc) {
    Fn f(ctx, mem, resume_pc, 0x8c0646dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0646dc: goto b_8c0646dc;
    case 0x8c0646e4: goto r_8c0646e4;
    default: return f.miss();
    }
b_8c0646dc:
    r[1] = f.ld32(player::record(1) + player::kTeamResource + 4);
    r[0] = kGaugeUnit;
    f.call(kSdiv, libc_sdiv, 0x8c0646e4);
r_8c0646e4: r[0] = r[0] == 2 ? 13 : kNoFrame; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c064704) {
    Fn f(ctx, mem, resume_pc, 0x8c064704);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c064704: goto b_8c064704;
    default: return f.miss();
    }
b_8c064704: r[0] = f.ld16(sel::kSelTimer) + 10; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c064710) {
    Fn f(ctx, mem, resume_pc, 0x8c064710);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c064710: goto b_8c064710;
    case 0x8c064718: goto r_8c064718;
    default: return f.miss();
    }
b_8c064710: r[4] = f.ld16(sel::kCountdownSeconds); r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c064718);
r_8c064718: r[0] += 57; result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c064724) {
    Fn f(ctx, mem, resume_pc, 0x8c064724);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c064724: goto b_8c064724;
    case 0x8c06472c: goto r_8c06472c;
    default: return f.miss();
    }
b_8c064724: r[4] = f.ld16(sel::kCountdownSeconds); r[5] = 1; f.call(kDigit, fn_8c060a6c, 0x8c06472c);
r_8c06472c:
    f.st32(r[15] + kLookupScratch, r[0]);
    r[0] = f.ld32(r[15] + kLookupScratch);
    r[0] = r[0] == 0 ? kNoFrame : r[0] + 57;
    result(f);
    return tail(f);
}

TAVUN_FUNCTION(fn_8c064746) {
    Fn f(ctx, mem, resume_pc, 0x8c064746);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c064746: goto b_8c064746;
    case 0x8c06474e: goto r_8c06474e;
    default: return f.miss();
    }
b_8c064746: r[4] = f.ld32(kCountdown); r[5] = 0; f.call(kDigit, fn_8c060a6c, 0x8c06474e);
r_8c06474e: r[0] += 17; result(f);
    return tail(f);
}

// The shared tail entered on its own.
TAVUN_FUNCTION(fn_8c06475a) {
    Fn f(ctx, mem, resume_pc, 0x8c06475a);
    switch (f.at()) {
    case 0x8c06475a: goto entry;
    default: return f.miss();
    }
entry:
    return tail(f);
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c062e20, fn_8c062e20, 0x8c064470),
    TAVUN_ROW(0x8c064470, fn_8c064470, 0x8c06449c),
    TAVUN_ROW(0x8c06449c, fn_8c06449c, 0x8c0644b4),
    TAVUN_ROW(0x8c0644b4, fn_8c0644b4, 0x8c0644cc),
    TAVUN_ROW(0x8c0644cc, fn_8c0644cc, 0x8c0644e4),
    TAVUN_ROW(0x8c0644e4, fn_8c0644e4, 0x8c0644fc),
    TAVUN_ROW(0x8c0644fc, fn_8c0644fc, 0x8c064514),
    TAVUN_ROW(0x8c064514, fn_8c064514, 0x8c06452c),
    TAVUN_ROW(0x8c06452c, fn_8c06452c, 0x8c064544),
    TAVUN_ROW(0x8c064544, fn_8c064544, 0x8c064570),
    TAVUN_ROW(0x8c064570, fn_8c064570, 0x8c064588),
    TAVUN_ROW(0x8c064588, fn_8c064588, 0x8c0645a0),
    TAVUN_ROW(0x8c0645a0, fn_8c0645a0, 0x8c0645b8),
    TAVUN_ROW(0x8c0645b8, fn_8c0645b8, 0x8c0645d0),
    TAVUN_ROW(0x8c0645d0, fn_8c0645d0, 0x8c0645e4),
    TAVUN_ROW(0x8c0645e4, fn_8c0645e4, 0x8c0645f8),
    TAVUN_ROW(0x8c0645f8, fn_8c0645f8, 0x8c06460e),
    TAVUN_ROW(0x8c06460e, fn_8c06460e, 0x8c064640),
    TAVUN_ROW(0x8c064640, fn_8c064640, 0x8c06466c),
    TAVUN_ROW(0x8c06466c, fn_8c06466c, 0x8c064698),
    TAVUN_ROW(0x8c064698, fn_8c064698, 0x8c0646a0),
    TAVUN_ROW(0x8c0646a0, fn_8c0646a0, 0x8c0646a4),
    TAVUN_ROW(0x8c0646a4, fn_8c0646a4, 0x8c0646dc),
    TAVUN_ROW(0x8c0646dc, fn_8c0646dc, 0x8c064704),
    TAVUN_ROW(0x8c064704, fn_8c064704, 0x8c064710),
    TAVUN_ROW(0x8c064710, fn_8c064710, 0x8c064724),
    TAVUN_ROW(0x8c064724, fn_8c064724, 0x8c064746),
    TAVUN_ROW(0x8c064746, fn_8c064746, 0x8c06475a),
    TAVUN_ROW(0x8c06475a, fn_8c06475a, 0x8c064788),
};

}  // namespace orvex::gen
