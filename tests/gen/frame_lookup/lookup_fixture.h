#pragma once

// A guest test with a synthetic frame-lookup jump table: id 5 + i selects case body i of
// kBodies, which lists every body of the lookup (entry = body - 0x8c062e50). The digit routine
// is stubbed with its contract; the division routines run translated.

#include <algorithm>
#include <vector>

#include "gen/records/scene_values.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

inline constexpr u32 kDigit = 0x8c060a6c;
inline constexpr u32 kSdiv = 0x8c0fc218;
inline constexpr u32 kSmod = 0x8c0fc374;

// Player counters, clock, portraits, team characters.
inline constexpr u32 kCounterBodies[] = {0x8c06308e, 0x8c0630a8, 0x8c0630cc, 0x8c0630e6, 0x8c06310a, 0x8c063120};
inline constexpr u32 kPortraitBodies[2][3] = {{0x8c063140, 0x8c063162, 0x8c0631a0},
                                              {0x8c0631c2, 0x8c0631e4, 0x8c063206}};
inline constexpr u32 kTeamCharBodies[] = {0x8c063228, 0x8c06328a, 0x8c0632d4};  // bytes +2, +1, +0
// Tally words [0]-[4] (six, six, six, six, eight digits), then tally_count (two digits).
inline constexpr u32 kTallyBodies[6][8] = {
    {0x8c06332e, 0x8c063344, 0x8c06335a, 0x8c063370, 0x8c063386, 0x8c06339c},
    {0x8c0633c0, 0x8c0633d6, 0x8c0633ec, 0x8c063402, 0x8c063418, 0x8c06342e},
    {0x8c063444, 0x8c06345a, 0x8c063470, 0x8c063498, 0x8c0634ae, 0x8c0634c4},
    {0x8c0634da, 0x8c0634f0, 0x8c063506, 0x8c06351c, 0x8c063532, 0x8c063548},
    {0x8c063570, 0x8c063586, 0x8c06359c, 0x8c0635b2, 0x8c0635c8, 0x8c0635de, 0x8c0635f4, 0x8c06360a},
    {0x8c063620, 0x8c063648}};
inline constexpr u32 kTallyDigits[6] = {6, 6, 6, 6, 8, 2};
// Rank table entries: char_ids [0..2], codes [0..2], key digits.
struct RankBodies {
    u32 ids[3];
    u32 codes[3];
    u32 keys[8];
};
inline constexpr RankBodies kRankABodies[10] = {
    {{0x8c06365e, 0x8c06366c, 0x8c06367a}, {0x8c063836, 0x8c063844, 0x8c063852},
     {0x8c0639fc, 0x8c063a10, 0x8c063a24, 0x8c063a38, 0x8c063a4c, 0x8c063a60, 0x8c063a74, 0x8c063a88}},
    {{0x8c063688, 0x8c063696, 0x8c0636a4}, {0x8c063860, 0x8c06386e, 0x8c063894},
     {0x8c063aa8, 0x8c063abc, 0x8c063ad0, 0x8c063ae4, 0x8c063af8, 0x8c063b0c, 0x8c063b20, 0x8c063b34}},
    {{0x8c0636b2, 0x8c0636c0, 0x8c0636ce}, {0x8c0638a2, 0x8c0638b0, 0x8c0638be},
     {0x8c063b48, 0x8c063b68, 0x8c063b7c, 0x8c063b90, 0x8c063ba4, 0x8c063bb8, 0x8c063bcc, 0x8c063be0}},
    {{0x8c0636dc, 0x8c0636ea, 0x8c063714}, {0x8c0638cc, 0x8c0638da, 0x8c0638e8},
     {0x8c063bf4, 0x8c063c08, 0x8c063c28, 0x8c063c3c, 0x8c063c50, 0x8c063c64, 0x8c063c78, 0x8c063c8c}},
    {{0x8c063722, 0x8c063730, 0x8c06373e}, {0x8c0638f6, 0x8c063904, 0x8c063910},
     {0x8c063ca0, 0x8c063cb4, 0x8c063cc8, 0x8c063ce8, 0x8c063cfc, 0x8c063d10, 0x8c063d24, 0x8c063d38}},
    {{0x8c06374c, 0x8c06375a, 0x8c063768}, {0x8c06391c, 0x8c063928, 0x8c06394c},
     {0x8c063d4c, 0x8c063d60, 0x8c063d74, 0x8c063d88, 0x8c063da8, 0x8c063dbc, 0x8c063dd0, 0x8c063de4}},
    {{0x8c063776, 0x8c063784, 0x8c063792}, {0x8c063958, 0x8c063964, 0x8c063970},
     {0x8c063df8, 0x8c063e0c, 0x8c063e20, 0x8c063e34, 0x8c063e48, 0x8c063e68, 0x8c063e7c, 0x8c063e90}},
    {{0x8c0637a0, 0x8c0637ae, 0x8c0637d4}, {0x8c06397c, 0x8c063988, 0x8c063994},
     {0x8c063ea4, 0x8c063eb8, 0x8c063ecc, 0x8c063ee0, 0x8c063ef4, 0x8c063f08, 0x8c063f28, 0x8c063f3c}},
    {{0x8c0637e2, 0x8c0637f0, 0x8c0637fe}, {0x8c0639a0, 0x8c0639ac, 0x8c0639b8},
     {0x8c063f50, 0x8c063f64, 0x8c063f78, 0x8c063f8c, 0x8c063fa0, 0x8c063fb4, 0x8c063fc8, 0x8c063fe8}},
    {{0x8c06380c, 0x8c06381a, 0x8c063828}, {0x8c0639c4, 0x8c0639d0, 0x8c0639f0},
     {0x8c063ffc, 0x8c064010, 0x8c064024, 0x8c064038, 0x8c06404c, 0x8c064060, 0x8c064074, 0x8c064088}},
};
inline constexpr RankBodies kRankBBodies[10] = {
    {{0x8c0640a8, 0x8c0640b4, 0x8c0640c0}, {0x8c064230, 0x8c06423c, 0x8c064248}, {0x8c0643c8, 0x8c0643e0}},
    {{0x8c0640cc, 0x8c0640d8, 0x8c0640e4}, {0x8c064254, 0x8c064260, 0x8c06426c}, {0x8c0643f8, 0x8c064410}},
    {{0x8c0640f0, 0x8c0640fc, 0x8c064108}, {0x8c064288, 0x8c064294, 0x8c0642a0}, {0x8c064428, 0x8c064440}},
    {{0x8c064114, 0x8c064120, 0x8c06412c}, {0x8c0642ac, 0x8c0642b8, 0x8c0642c4}, {0x8c064458, 0x8c064470}},
    {{0x8c064148, 0x8c064154, 0x8c064160}, {0x8c0642d0, 0x8c0642dc, 0x8c0642e8}, {0x8c06449c, 0x8c0644b4}},
    {{0x8c06416c, 0x8c064178, 0x8c064184}, {0x8c0642f4, 0x8c064300, 0x8c06430c}, {0x8c0644cc, 0x8c0644e4}},
    {{0x8c064190, 0x8c06419c, 0x8c0641a8}, {0x8c064328, 0x8c064334, 0x8c064340}, {0x8c0644fc, 0x8c064514}},
    {{0x8c0641b4, 0x8c0641c0, 0x8c0641cc}, {0x8c06434c, 0x8c064358, 0x8c064364}, {0x8c06452c, 0x8c064544}},
    {{0x8c0641e8, 0x8c0641f4, 0x8c064200}, {0x8c064370, 0x8c06437c, 0x8c064388}, {0x8c064570, 0x8c064588}},
    {{0x8c06420c, 0x8c064218, 0x8c064224}, {0x8c064394, 0x8c0643a0, 0x8c0643ac}, {0x8c0645a0, 0x8c0645b8}},
};
// The split-off bodies that are not rank-table keys.
inline constexpr u32 kCountdownUnits = 0x8c0645d0, kCountdownTens = 0x8c0645e4;
inline constexpr u32 kGaugeLevel[2] = {0x8c0645f8, 0x8c06460e};
inline constexpr u32 kGaugeFrame12[2] = {0x8c064640, 0x8c06466c};
inline constexpr u32 kNoFrameBody = 0x8c064698, kKeepBody = 0x8c0646a0;
inline constexpr u32 kGaugeFrame13[2] = {0x8c0646a4, 0x8c0646dc};
inline constexpr u32 kSelTimerBody = 0x8c064704, kTimer2Units = 0x8c064710, kTimer2Tens = 0x8c064724;
inline constexpr u32 kCountdownInTail = 0x8c064746;

// Every body, in table order.
inline std::vector<u32> lookup_bodies() {
    std::vector<u32> out(std::begin(kCounterBodies), std::end(kCounterBodies));
    for (const auto& p : kPortraitBodies) out.insert(out.end(), std::begin(p), std::end(p));
    out.insert(out.end(), std::begin(kTeamCharBodies), std::end(kTeamCharBodies));
    for (u32 w = 0; w < 6; ++w) out.insert(out.end(), kTallyBodies[w], kTallyBodies[w] + kTallyDigits[w]);
    for (const RankBodies& e : kRankABodies) {
        out.insert(out.end(), std::begin(e.ids), std::end(e.ids));
        out.insert(out.end(), std::begin(e.codes), std::end(e.codes));
        out.insert(out.end(), e.keys, e.keys + 8);
    }
    for (const RankBodies& e : kRankBBodies) {
        out.insert(out.end(), std::begin(e.ids), std::end(e.ids));
        out.insert(out.end(), std::begin(e.codes), std::end(e.codes));
        out.insert(out.end(), e.keys, e.keys + 2);
    }
    for (u32 b : {kCountdownUnits, kCountdownTens, kGaugeLevel[0], kGaugeLevel[1], kGaugeFrame12[0],
                  kGaugeFrame12[1], kNoFrameBody, kKeepBody, kGaugeFrame13[0], kGaugeFrame13[1],
                  kSelTimerBody, kTimer2Units, kTimer2Tens, kCountdownInTail})
        out.push_back(b);
    return out;
}

class LookupTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        bodies_ = lookup_bodies();
        for (u32 i = 0; i < bodies_.size(); ++i)
            mem.put16(scene_values::kLookupTable + 2 * i, u16(bodies_[i] - scene_values::kLookupBase));
        StubResult digit;  // (value / 10^position) % 10, signed
        digit.action = [](sh4::Ctx& c, Memory&) {
            s32 v = s32(c.r[4]);
            for (u32 n = 0; n < c.r[5]; ++n) v /= 10;
            c.r[0] = u32(v % 10);
        };
        stubs.stub(kDigit, digit);
        stubs.allow(kSdiv);
        stubs.allow(kSmod);
    }
    // The id whose table entry selects `body`.
    u32 id_of(u32 body) const {
        const auto it = std::find(bodies_.begin(), bodies_.end(), body);
        return scene_values::kLookupFirstId + u32(it - bodies_.begin());
    }
    std::vector<u32> bodies_;
};

}  // namespace orvex::gen::test
