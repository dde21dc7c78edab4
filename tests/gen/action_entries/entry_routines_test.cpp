// The action-state entry routines: one row per routine with its order of stores and calls and the
// flag words it leaves, then the frame, the combo clear of the opposing side and the team-slot
// clear on their own.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "gen/records/actor.h"
#include "gen/records/game_state.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/action_entries.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace gs = game_state;

constexpr u32 kTask = 0x8c2f0000;
constexpr u32 kActor = 0x8c300000;

constexpr u32 kFullSetter = 0x8c06ef54;
constexpr u32 kChannels = 0x8c0a5a80;
constexpr u32 kOpposing = 0x8c0a3644;
constexpr u32 kEntryStep = 0x8c0ab14e;
constexpr u32 kScriptReset = 0x8c095d36;
constexpr u32 kSideSignal = 0x8c0db530;
constexpr u32 kPresetChannels = 0x8c078f38;
constexpr u32 kExplicitChannels = 0x8c078edc;
constexpr u32 kEffectStart = 0x8c0c70f0;
constexpr u32 kEffectEnd = 0x8c0c7258;
constexpr u32 kCellStore = 0x8c0cf610;
constexpr u32 kLightSetter = 0x8c06f114;

// PlayerRecord words these routines write (their layout belongs to the player records).
constexpr u32 kFlags0c = 0x0c;
constexpr u32 kCount18 = 0x18;
constexpr u32 kCount1a = 0x1a;
constexpr u32 kWait2c = 0x2c;
constexpr u32 kSlotWords2e = 0x2e;
constexpr u32 kWord34 = 0x34;

// The resume entry of a registered row.
sh4::ResumeFn resume_of(u32 address) {
    for (const UnitTable& unit : units())
        for (const Row& row : unit.rows)
            if (row.entry.address == address) return row.entry.resume;
    return nullptr;
}

constexpr u32 combo_flag(u32 side) { return gs::player_record(side) + gs::kComboFlag; }
constexpr u32 team_slot(u32 side, u32 slot) {
    return gs::player_record(side) + gs::kTeamSlots + gs::kTeamSlotSize * slot;
}

class ActionEntryRoutines : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kTask + task::kData, kActor);
        mem.put16(kActor + actor::kCharId, 0x8005);  // passed on sign-extended
        // The full setter, as far as these routines rely on it: bit 0 of 0x48c cleared, 0x494
        // masked and its bit 24 cleared while bit 23 is clear.
        stub_marked(kFullSetter, "setter", [this](sh4::Ctx&, Memory&) {
            mem.put32(kActor + actor::kStateFlags48c, mem.get32(kActor + actor::kStateFlags48c) & ~1u);
            mask_action_flags();
        });
        stub_marked(kChannels, "anim");
        stub_marked(kEntryStep, "entry");
        stub_marked(kScriptReset, "script");
        stub_marked(kSideSignal, "signal");
        stub_marked(kPresetChannels, "preset");
        stub_marked(kExplicitChannels, "explicit");
        stub_marked(kEffectStart, "effect");
        stub_marked(kEffectEnd, "effend");
        stub_marked(kCellStore, "cell");
        // The light setter: 0x494 masked as by the full one, 0x48c AND 0x80800001.
        stub_marked(kLightSetter, "light", [this](sh4::Ctx&, Memory&) {
            mem.put32(kActor + actor::kStateFlags48c, mem.get32(kActor + actor::kStateFlags48c) & 0x80800001);
            mask_action_flags();
        });
        // The opposing side: 1 for side 0, else 0.
        stub_marked(kOpposing, "opp", [](sh4::Ctx& c, Memory&) { c.r[0] = ((c.r[4] >> 2) & 3) == 0; });
    }

    // What both entry setters do to action_flags_494.
    void mask_action_flags() {
        u32 flags = mem.get32(kActor + actor::kActionFlags494) & 0xfdfff010;
        if (!(flags & 0x800000)) flags &= 0xfeffffff;
        mem.put32(kActor + actor::kActionFlags494, flags);
    }

    // A stub whose calls are marked in the trace at their place among the stores.
    void stub_marked(u32 target, std::string name,
                     std::function<void(sh4::Ctx&, Memory&)> effect = {}) {
        StubResult result;
        result.action = [this, name, effect](sh4::Ctx& c, Memory& m) {
            marks_.push_back({mem.stores.size(), name});
            if (effect) effect(c, m);
            if (marks_.size() == unwind_at_) throw Unwound{};
        };
        stubs.stub(target, result);
    }

    void enter(u32 flags48c, u32 flags270, u32 flags494, u32 descriptor = 0) {
        mem.put32(kActor + actor::kStateFlags48c, flags48c);
        mem.put32(kActor + actor::kStateFlags270, flags270);
        mem.put32(kActor + actor::kActionFlags494, flags494);
        mem.put32(kActor + actor::kDescriptor, descriptor);
        mem.put8(kActor + actor::kByte507, 0);
        mem.put16(kActor + actor::kFacing, 0);
        for (u32 a = gs::player_record(0); a < gs::player_record(4); a += 4) mem.put32(a, 0);
        mem.clear_logs();
        stubs.calls.clear();
        marks_.clear();
        fill_registers();
        ctx.r[4] = kTask;
    }

    // The run's stores (by what they hit) and calls, in guest order.
    std::string trace() const {
        std::string out;
        std::size_t next_mark = 0;
        auto flush = [&](std::size_t stores) {
            for (; next_mark < marks_.size() && marks_[next_mark].first <= stores; ++next_mark)
                out += marks_[next_mark].second + " ";
        };
        for (std::size_t i = 0; i < mem.stores.size(); ++i) {
            flush(i);
            out += name_of(mem.stores[i].address) + " ";
        }
        flush(mem.stores.size());
        if (!out.empty()) out.pop_back();
        return out;
    }

    static std::string name_of(u32 a) {
        if (a >= kStackTop - 64 && a < kStackTop) return "frame";
        if (a >= kActor && a < kActor + actor::kRecordSize) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%x", a - kActor);
            return buf;
        }
        for (u32 side = 0; side < 4; ++side) {
            const u32 off = a - gs::player_record(side);
            if (off >= gs::kPlayerRecordSize) continue;
            if (off == gs::kComboFlag) return "combo";
            if (off >= gs::kTeamSlots && off < gs::kTeamSlots + 3 * gs::kTeamSlotSize) return "slot";
            if (off >= kSlotWords2e && off < kSlotWords2e + 6) return "p2e";
            char buf[16];
            std::snprintf(buf, sizeof buf, "p%x", off);
            return buf;
        }
        return "?";
    }

    std::vector<std::pair<std::size_t, std::string>> marks_;
    // The call (counted from 1) after whose effects the native stack unwinds, as a guest thread
    // switch inside the callee would; 0 for none.
    std::size_t unwind_at_ = 0;
    struct Unwound {};
};

constexpr const char* kGrid = "frame frame frame setter 48c 48c anim 270 opp combo 270 entry script";
constexpr const char* kBare = "frame frame frame setter 48c 48c 270 opp combo entry script";
constexpr const char* kSlotA = "frame frame frame setter 48c 494 270 opp combo entry slot slot script";
constexpr const char* kSlotB = "frame frame frame setter 48c 494 270 opp combo 270 slot slot script";
constexpr const char* kSlotC = "frame frame frame setter 48c 48c 494 270 opp combo entry slot slot script";
constexpr const char* kSlotD = "frame frame frame setter 48c 48c 494 270 opp combo 270 slot slot script";

constexpr const char* kSideReset =
    "frame frame frame setter 48c p2c 48c 8c 2 270 opp combo entry signal slot slot script";
constexpr const char* kPreset =
    "frame frame frame setter 48c 48c frame preset p34 270 opp combo 270 8c entry script pc";

struct Row {
    sh4::GuestFn fn;
    u32 address;
    u32 end;
    const char* trace;
    u32 from_ones, from_zero;  // state_flags_48c left from 0xffffffff and from 0
    u32 or270;                 // 0x4000 when state_flags_270 gets bit 14
    u32 or494;                 // bits set in action_flags_494
    int sign, scale;           // the animation channel modes, -1 when none
    u32 keep270 = 0x600;       // the bits of state_flags_270 its AND keeps
};

const Row kRows[] = {
    {fn_8c06fa28, 0x8c06fa28, 0x8c06fae4, kGrid, 0x80800100, 0x100, 0x4000, 0, 0, 1},
    {fn_8c06fae4, 0x8c06fae4, 0x8c06fba0, kGrid, 0xa0800100, 0x20000100, 0x4000, 0, 1, 1},
    {fn_8c06fba0, 0x8c06fba0, 0x8c06fc5c, kGrid, 0xc0800100, 0x40000100, 0x4000, 0, 2, 1},
    {fn_8c06fc5c, 0x8c06fc5c, 0x8c06fd18, kGrid, 0x80800200, 0x200, 0x4000, 0, 0, 2},
    {fn_8c06fd18, 0x8c06fd18, 0x8c06fdd4, kGrid, 0xa0800200, 0x20000200, 0x4000, 0, 1, 2},
    {fn_8c06fdd4, 0x8c06fdd4, 0x8c06fe90, kGrid, 0xc0800200, 0x40000200, 0x4000, 0, 2, 2},
    {fn_8c06fe90, 0x8c06fe90, 0x8c06ff4c, kGrid, 0x80800400, 0x400, 0x4000, 0, 0, 3},
    {fn_8c06ff4c, 0x8c06ff4c, 0x8c070010, kGrid, 0xa0800400, 0x20000400, 0x4000, 0, 1, 3},
    {fn_8c070010, 0x8c070010, 0x8c0700d4, kGrid, 0xc0800400, 0x40000400, 0x4000, 0, 2, 3},
    {fn_8c0705dc, 0x8c0705dc, 0x8c0706a0,
     "frame frame frame setter 48c 48c 48c anim 270 opp combo entry script", 0xa0800800, 0x20000800,
     0, 0, 1, 4},
    {fn_8c0702c8, 0x8c0702c8, 0x8c070364, kBare, 0xa0880000, 0x20080000, 0, 0, -1, -1},
    {fn_8c07040c, 0x8c07040c, 0x8c0704a8, kBare, 0xa0a00000, 0x20200000, 0, 0, -1, -1},
    {fn_8c0704a8, 0x8c0704a8, 0x8c070544, kBare, 0xc0c00000, 0x40400000, 0, 0, -1, -1},
    {fn_8c070544, 0x8c070544, 0x8c0705dc, kBare, 0x80800040, 0x40, 0, 0, -1, -1},
    {fn_8c0706a0, 0x8c0706a0, 0x8c070734, kBare, 0x80800001, 0x1, 0, 0, -1, -1},
    {fn_8c070734, 0x8c070734, 0x8c0707c8, kBare, 0x80800009, 0x9, 0, 0, -1, -1},
    {fn_8c0700d4, 0x8c0700d4, 0x8c070178, "frame frame frame setter 48c 48c 500 270 opp combo entry script",
     0x80801000, 0x1000, 0, 0, -1, -1},
    {fn_8c070178, 0x8c070178, 0x8c070220, "frame frame frame setter 48c 48c 500 270 opp combo entry script",
     0xa0801000, 0x20001000, 0, 0, -1, -1},
    {fn_8c070220, 0x8c070220, 0x8c0702c8, "frame frame frame setter 48c 48c 500 270 opp combo entry script",
     0xc0801000, 0x40001000, 0, 0, -1, -1},
    {fn_8c070364, 0x8c070364, 0x8c07040c, "frame frame frame setter 48c 48c 4fc 270 opp combo entry script",
     0xa0900000, 0x20100000, 0, 0, -1, -1},
    {fn_8c0707c8, 0x8c0707c8, 0x8c0708cc, kSlotA, 0x80800000, 0, 0, 0x200, -1, -1},
    {fn_8c0708cc, 0x8c0708cc, 0x8c0709d0, kSlotA, 0x80800000, 0, 0, 0x200, -1, -1},
    {fn_8c070ad4, 0x8c070ad4, 0x8c070bd8, kSlotA, 0x80800000, 0, 0, 0x200, -1, -1},
    {fn_8c071048, 0x8c071048, 0x8c07114c, kSlotA, 0x80800000, 0, 0, 0x200, -1, -1},
    {fn_8c07114c, 0x8c07114c, 0x8c071250, kSlotA, 0x80800000, 0, 0, 0x200, -1, -1},
    {fn_8c071354, 0x8c071354, 0x8c071458, kSlotA, 0x80800000, 0, 0, 0x200, -1, -1},
    {fn_8c0709d0, 0x8c0709d0, 0x8c070ad4, kSlotB, 0x80800000, 0, 0x4000, 0x600, -1, -1},
    {fn_8c071250, 0x8c071250, 0x8c071354, kSlotB, 0x80800000, 0, 0x4000, 0x600, -1, -1},
    {fn_8c070bd8, 0x8c070bd8, 0x8c070cf4, kSlotC, 0x80800008, 0x8, 0, 0x200, -1, -1},
    {fn_8c070cf4, 0x8c070cf4, 0x8c070e10, kSlotC, 0x80800008, 0x8, 0, 0x200, -1, -1},
    {fn_8c070f2c, 0x8c070f2c, 0x8c071048, kSlotC, 0x80800008, 0x8, 0, 0x200, -1, -1},
    {fn_8c071458, 0x8c071458, 0x8c071574, kSlotC, 0x80800008, 0x8, 0, 0x200, -1, -1},
    {fn_8c071574, 0x8c071574, 0x8c071690, kSlotC, 0x80800008, 0x8, 0, 0x200, -1, -1},
    {fn_8c0717ac, 0x8c0717ac, 0x8c0718c8, kSlotC, 0x80800008, 0x8, 0, 0x200, -1, -1},
    {fn_8c070e10, 0x8c070e10, 0x8c070f2c, kSlotD, 0x80800008, 0x8, 0x4000, 0x600, -1, -1},
    {fn_8c071690, 0x8c071690, 0x8c0717ac, kSlotD, 0x80800008, 0x8, 0x4000, 0x600, -1, -1},
    {fn_8c0718c8, 0x8c0718c8, 0x8c071964, kBare, 0x81800000, 0x01000000, 0, 0, -1, -1},
    {fn_8c071964, 0x8c071964, 0x8c071a00, kBare, 0x82800000, 0x02000000, 0, 0, -1, -1},

    {fn_8c071a00, 0x8c071a00, 0x8c071a9c, kBare, 0x91800000, 0x11000000, 0, 0, -1, -1},
    {fn_8c071a9c, 0x8c071a9c, 0x8c071b38, kBare, 0x92800000, 0x12000000, 0, 0, -1, -1},
    {fn_8c071e08, 0x8c071e08, 0x8c071ea4, kBare, 0x80804000, 0x4000, 0, 0, -1, -1},
    {fn_8c071cb4, 0x8c071cb4, 0x8c071e08, kSideReset, 0x80802000, 0x2000, 0, 0, -1, -1},
    {fn_8c0721b0, 0x8c0721b0, 0x8c072304, kSideReset, 0x80802000, 0x2000, 0, 0, -1, -1},
    {fn_8c072660, 0x8c072660, 0x8c0727b4, kSideReset, 0x80802000, 0x2000, 0, 0, -1, -1},

    {fn_8c071b38, 0x8c071b38, 0x8c071cb4,
     "frame frame frame setter 48c 48c frame preset p34 270 opp combo 270 8c entry 4d4 script pc",
     0x80802000, 0x2000, 0x4000, 0, -1, -1},
    {fn_8c072084, 0x8c072084, 0x8c0721b0, kPreset, 0x80802000, 0x2000, 0x4000, 0, -1, -1},
    {fn_8c072534, 0x8c072534, 0x8c072660, kPreset, 0x80802000, 0x2000, 0x4000, 0, -1, -1},

    {fn_8c072408, 0x8c072408, 0x8c072534,
     "frame frame frame setter 48c p2c 48c frame explicit 8c 3a4 270 opp combo 270 entry script",
     0x80804000, 0x4000, 0x4000, 0, -1, -1},
    {fn_8c071ea4, 0x8c071ea4, 0x8c072084,
     "frame frame frame setter 48c p2c 48c frame explicit 8c 3a4 270 opp combo 270 entry 498 498 507 "
     "p1a p2e 4d4 script",
     0x80804000, 0x4000, 0x4000, 0, -1, -1},
    {fn_8c072304, 0x8c072304, 0x8c072408,
     "frame frame frame setter 48c 48c 270 opp combo entry 498 498 507 script", 0x80804000, 0x4000, 0,
     0, -1, -1},

    {fn_8c0728cc, 0x8c0728cc, 0x8c072a0c,
     "frame frame frame setter 48c frame p2c 48c frame explicit 8c 3a4 p34 270 opp combo 270 entry "
     "script",
     0x80804000, 0x4000, 0x4000, 0, -1, -1},
    {fn_8c072a0c, 0x8c072a0c, 0x8c072b7c,
     "frame frame frame setter 48c 48c frame preset p34 270 opp combo 270 8c 39a 39c entry 4d4 script",
     0x80802000, 0x2000, 0x4000, 0, -1, -1},
    {fn_8c072d24, 0x8c072d24, 0x8c072e7c,
     "frame frame frame setter 48c 48c frame frame explicit p34 270 opp combo p2c 270 8c entry effect "
     "script",
     0x80812000, 0x12000, 0x4000, 0, -1, -1},
    {fn_8c0732e8, 0x8c0732e8, 0x8c07341c,
     "frame frame frame setter 48c 48c frame frame explicit p34 270 opp combo 270 8c entry script",
     0x80812000, 0x12000, 0x4000, 0, -1, -1},

    {fn_8c072b7c, 0x8c072b7c, 0x8c072c6c,
     "frame frame frame setter 48c p2c 48c 8c 2 270 opp combo 39a 39c entry script", 0x80802000,
     0x2000, 0, 0, -1, -1},
    {fn_8c072c6c, 0x8c072c6c, 0x8c072d24, "frame frame frame setter 48c 48c 8c 3a4 p34 270 entry script",
     0x8080c000, 0xc000, 4, 0, -1, -1, 0},
    {fn_8c072e7c, 0x8c072e7c, 0x8c072f8c,
     "frame frame frame setter 48c 48c 8c 2 270 opp combo p2c p2e 4d4 entry script", 0x80812000,
     0x12000, 0, 0, -1, -1},
    {fn_8c07341c, 0x8c07341c, 0x8c073528,
     "frame frame frame setter 48c 48c 8c 2 270 opp combo p2c p2e 4d4 entry script", 0x80812000,
     0x12000, 0, 0, -1, -1},

    {fn_8c0727b4, 0x8c0727b4, 0x8c0728cc, "frame frame frame setter 48c 48c 270 opp combo entry 498 498 507 cell script", 0x80804000, 0x4000, 0, 0, -1, -1},
    {fn_8c072f8c, 0x8c072f8c, 0x8c073134, "frame frame frame setter 48c 48c 8c 3a4 270 opp combo frame p2c entry signal slot slot p2e 4d4 effend script", 0x80844000, 0x44000, 0, 0, -1, -1},
    {fn_8c073134, 0x8c073134, 0x8c0732e8, "frame frame frame setter 48c 48c frame explicit 3a4 270 opp combo p2c 270 entry 8c 8c signal slot slot script", 0x80844000, 0x44000, 0x4000, 0, -1, -1},
    {fn_8c073528, 0x8c073528, 0x8c0735c4, kBare, 0x80844000, 0x44000, 0, 0, -1, -1},
    {fn_8c07428c, 0x8c07428c, 0x8c074328, kBare, 0xa0880000, 0x20880000, 0, 0, -1, -1},
    {fn_8c074328, 0x8c074328, 0x8c0743d0, "frame frame frame setter 48c 48c 4fc 270 opp combo entry script", 0xa0900000, 0x20900000, 0, 0, -1, -1},
    {fn_8c0743d0, 0x8c0743d0, 0x8c07446c, kBare, 0xa0a00000, 0x20a00000, 0, 0, -1, -1},
    {fn_8c07446c, 0x8c07446c, 0x8c0744e0, "frame frame frame setter 48c 4fe 500 270 entry script", 0x80800000, 0, 0, 0, -1, -1},
    {fn_8c073704, 0x8c073704, 0x8c073774, "frame frame frame light 270 opp combo entry script", 0x80800001, 0, 0, 0, -1, -1},
    {fn_8c073774, 0x8c073774, 0x8c0737e0, "frame frame frame light 270 opp combo entry script", 0x80800001, 0, 0, 0, -1, -1, 0},
    {fn_8c0737e0, 0x8c0737e0, 0x8c073860, "frame frame frame light 270 270 opp combo entry script", 0x80800001, 0, 0x800, 0, -1, -1},
    {fn_8c0735c4, 0x8c0735c4, 0x8c073704, "frame frame frame setter 48c 48c frame frame frame frame frame explicit 8c 3a4 270 opp combo 270 entry frame p2e 4d4 script", 0x80844000, 0x44000, 0x4000, 0, -1, -1},
    {fn_8c0740bc, 0x8c0740bc, 0x8c0741c0, "frame frame frame setter 48c 48c frame p34 p2e 4d4 270 opp combo 8c entry script", 0x80842000, 0x40000, 0, 0, -1, -1},
    {fn_8c073860, 0x8c073860, 0x8c073970, "frame frame frame setter light 48c 48c 8c 270 opp combo frame p2c p2e 4d4 entry script", 0x80820000, 0x20000, 0, 0, -1, -1},
    {fn_8c073970, 0x8c073970, 0x8c073a90, "frame frame frame light 48c 8c 498 270 opp combo frame p2c p2e 4d4 p18 entry script", 0x80820001, 0x20000, 0, 0, -1, -1},
    {fn_8c073a90, 0x8c073a90, 0x8c073b6c, "frame frame frame setter light 48c 48c 8c 270 opp combo frame p2c entry script", 0x80820000, 0x20000, 0, 0, -1, -1},
    {fn_8c073b6c, 0x8c073b6c, 0x8c073c94, "frame frame frame setter light 48c 48c 8c frame p34 p2c p2e 4d4 270 opp combo entry script", 0x80820000, 0x20000, 0, 0, -1, -1},
    {fn_8c073c94, 0x8c073c94, 0x8c073dc8, "frame frame frame light 48c 8c 498 frame p34 p2c p2e 4d4 p18 270 opp combo entry script", 0x80820001, 0x20000, 0, 0, -1, -1},
    {fn_8c073dc8, 0x8c073dc8, 0x8c073ebe, "frame frame frame light 48c 8c frame p34 p2c p2e 4d4 270 opp combo entry script", 0x80820001, 0x20000, 0, 0, -1, -1},
    {fn_8c073ed4, 0x8c073ed4, 0x8c073f8c, "frame frame frame setter light 48c 48c 8c 270 opp combo entry script", 0x80810000, 0x10000, 0, 0, -1, -1},
    {fn_8c073f8c, 0x8c073f8c, 0x8c0740bc, "frame frame frame setter light 48c 48c 8c 2 frame p34 p2c p2e 4d4 270 opp combo entry script", 0x80820000, 0x20000, 0, 0, -1, -1},
    {fn_8c0741c0, 0x8c0741c0, 0x8c07428c, "frame frame frame setter light 48c 498 frame p34 270 opp combo entry script", 0x80800000, 0, 0, 0, -1, -1},
};

TEST_F(ActionEntryRoutines, EachRoutineStoresAndCallsInItsOrder) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.address);
        for (bool ones : {true, false}) {
            const u32 start = ones ? 0xffffffff : 0;
            enter(start, start, start);
            const sh4::Ctx before = regs();
            ASSERT_TRUE(run(row.fn));
            EXPECT_EQ(trace(), row.trace);
            EXPECT_EQ(mem.get32(kActor + actor::kStateFlags48c), ones ? row.from_ones : row.from_zero);
            EXPECT_EQ(mem.get32(kActor + actor::kStateFlags270), (start & row.keep270) | row.or270);
            EXPECT_EQ(mem.get32(kActor + actor::kActionFlags494), (start & 0xfdfff010) | row.or494);
            // Every store of the routine carries its own address; r15 and pr are back.
            for (const StoreRecord& s : mem.stores) EXPECT_EQ(s.pc, row.address);
            EXPECT_EQ(ctx.r[15], before.r[15]);
            EXPECT_EQ(ctx.pr, before.pr);
            // Each call takes the actor (the animation channels take it in r7) and returns inside
            // the routine.
            for (const StubCall& call : stubs.calls) {
                EXPECT_GE(call.pc, row.address);
                EXPECT_LT(call.pr, row.end);
                EXPECT_EQ(call.pr, call.pc + 4);
                if (call.target == kChannels) {
                    EXPECT_EQ(call.r[0], 0xffff8005u);
                    EXPECT_EQ(call.r[1], u32(row.sign));
                    EXPECT_EQ(call.r[2], u32(row.scale));
                    EXPECT_EQ(call.r[3], kActor);
                } else if (call.target == kExplicitChannels) {
                    EXPECT_EQ(call.stack[0], kActor);
                } else if (call.target == kCellStore) {
                    EXPECT_EQ(call.r[0], kActor + actor::kCells28c);
                    EXPECT_EQ(call.r[1], 1u);
                    EXPECT_EQ(call.r[2], 0u);
                } else if (call.target == kSideSignal) {
                    EXPECT_EQ(call.r[0], 0u);  // side 0
                    EXPECT_EQ(call.r[1], 0u);
                } else if (call.target != kOpposing) {
                    EXPECT_EQ(call.r[0], kActor);
                }
            }
        }
    }
}

// Unwound inside each of its calls and resumed at that call's return address, every routine
// leaves exactly what an uninterrupted run leaves.
TEST_F(ActionEntryRoutines, ResumedAtEachReturnAddressCarriesOn) {
    plain_only("the test unwinds the routine itself and resumes it by hand");
    for (const Row& row : kRows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.address);
        enter(0xffffffff, 0xffffffff, 0xffffffff, 0x14);
        ASSERT_TRUE(run(row.fn));
        const std::string whole = trace();
        const std::vector<StoreRecord> stores = mem.stores;
        const std::size_t calls = stubs.calls.size();
        for (std::size_t k = 1; k <= calls; ++k) {
            SCOPED_TRACE(k);
            enter(0xffffffff, 0xffffffff, 0xffffffff, 0x14);
            unwind_at_ = k;
            run_checked([&] {
                try {
                    row.fn(ctx, mem);
                } catch (const Unwound&) {
                }
            });
            unwind_at_ = 0;
            const u32 ret = ctx.pr;
            EXPECT_EQ(ret, stubs.calls.back().pr);
            ctx.pr = 0x8c7ff100;  // what a resumed caller holds; the routine restores its own
            const auto resume = resume_of(row.address);
            ASSERT_NE(resume, nullptr);
            run_checked([&] { resume(ctx, mem, ret); });
            EXPECT_EQ(trace(), whole);
            EXPECT_EQ(mem.stores, stores);
            EXPECT_EQ(ctx.r[15], kStackTop);
            EXPECT_EQ(ctx.pr, kCallerPr);
        }
    }
}

// Two or three operations on the state word stay separate stores, in their order.
TEST_F(ActionEntryRoutines, StateWordStoresFollowTheirOrder) {
    struct Case {
        sh4::GuestFn fn;
        u32 start;
        std::vector<u32> stored;
    };
    const Case cases[] = {
        {fn_8c06fba0, 0xffffffff, {0xc0800000, 0xc0800100}},
        {fn_8c0705dc, 0xffffffff, {0x80800800, 0x80800800, 0xa0800800}},
        {fn_8c0718c8, 0xffffffff, {0x81800000, 0x81800000}},
        {fn_8c071964, 0xffffffff, {0xfffffffe, 0x82800000}},
        {fn_8c071964, 0x01000000, {0x03000000, 0x02000000}},
    };
    for (const Case& c : cases) {
        enter(c.start, 0, 0);
        ASSERT_TRUE(run(c.fn));
        std::vector<u32> stored;
        for (const StoreRecord& s : mem.stores)
            if (s.address == kActor + actor::kStateFlags48c) stored.push_back(u32(s.value));
        EXPECT_EQ(stored, c.stored);
    }
}

// word_4d4 halved toward zero while the own team member's slot word is 0, else cleared.
TEST_F(ActionEntryRoutines, Word4d4HalvesOrClearsByTheSlotWord) {
    struct Case {
        u16 slot_word;
        u16 before, after;
    };
    const Case cases[] = {
        {0, 0xfff9, 0xfffd}, {0, 7, 3},       {0, 0xffff, 0},      {0, 1, 0},
        {0, 0x7fff, 0x3fff}, {0, 0x8000, 0xc000}, {1, 0x1234, 0}, {0x8000, 7, 0},
    };
    for (sh4::GuestFn fn : {fn_8c071b38, fn_8c072a0c}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.before);
            enter(0, 0, 0, 0x24);  // side 1, slot 2
            mem.put16(gs::player_record(1) + kSlotWords2e + 4, c.slot_word);
            mem.put16(gs::player_record(1) + kSlotWords2e + 2, 0x55);  // another member's word
            mem.put16(kActor + actor::kWord4d4, c.before);
            ASSERT_TRUE(run(fn));
            EXPECT_EQ(mem.get16(kActor + actor::kWord4d4), c.after);
        }
    }
}

TEST_F(ActionEntryRoutines, Byte507SelectsOneOfTwoBits) {
    struct Case {
        sh4::GuestFn fn;
        u32 before;
        u8 selector;
        u32 after;
    };
    const Case cases[] = {
        {fn_8c071ea4, 0xffffffff, 0, 0xfffeffff}, {fn_8c071ea4, 0xffffffff, 1, 0xffff7fff},
        {fn_8c071ea4, 0xffffffff, 2, 0xfffe7fff}, {fn_8c071ea4, 0xffffffff, 0xff, 0xfffe7fff},
        {fn_8c072304, 0, 0, 0x00020000},          {fn_8c072304, 0, 1, 0x00040000},
        {fn_8c072304, 0, 0x80, 0},                {fn_8c072304, 0xffffffff, 0xff, 0xfff9ffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.selector));
        enter(0, 0, 0);
        mem.put32(kActor + actor::kActionFlags498, c.before);
        mem.put8(kActor + actor::kByte507, c.selector);
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498), c.after);
        EXPECT_EQ(mem.get8(kActor + actor::kByte507), 0xff);
    }
}

// The player words go to the actor's own side and team member; the combo clear to the other side.
TEST_F(ActionEntryRoutines, PlayerWordsGoToTheOwnSide) {
    struct Word {
        u32 offset, size, value;
    };
    struct Case {
        sh4::GuestFn fn;
        std::vector<Word> words;  // in side 1's PlayerRecord
    };
    const Case cases[] = {
        {fn_8c071cb4, {{kWait2c, 2, 1200}}},
        {fn_8c071b38, {{kWord34, 2, 600}, {kFlags0c, 4, 0x20}}},
        {fn_8c072084, {{kWord34, 2, 600}, {kFlags0c, 4, 0x80}}},
        {fn_8c072534, {{kWord34, 2, 600}, {kFlags0c, 4, 0x100}}},
        {fn_8c072408, {{kWait2c, 2, 1200}}},
        {fn_8c071ea4, {{kWait2c, 2, 1200}, {kCount1a, 2, 0}, {kSlotWords2e + 4, 2, 1200}}},
        {fn_8c0728cc, {{kWait2c, 2, 1200}, {kWord34, 2, 600}}},
        {fn_8c072a0c, {{kWord34, 2, 600}}},
        {fn_8c072d24, {{kWord34, 2, 600}, {kWait2c, 2, 1200}}},
        {fn_8c0732e8, {{kWord34, 2, 600}}},
        {fn_8c072b7c, {{kWait2c, 2, 1200}}},
        {fn_8c072c6c, {{kWord34, 2, 600}}},
        {fn_8c072e7c, {{kWait2c, 2, 1200}, {kSlotWords2e + 4, 2, 1200}}},
        {fn_8c07341c, {{kWait2c, 2, 1200}, {kSlotWords2e + 4, 2, 1200}}},
    };
    for (const Case& c : cases) {
        enter(0, 0, 0, 0x24);  // side 1, slot 2
        const u32 side1 = gs::player_record(1);
        mem.put16(side1 + kCount1a, 0xffff);  // counts up to 0
        mem.put32(side1 + kFlags0c, 0x20);    // a bit already set stays set
        ASSERT_TRUE(run(c.fn));
        std::vector<Word> stored;
        for (const StoreRecord& st : mem.stores)
            if (st.address >= side1 && st.address < side1 + gs::kTeamSlots)
                stored.push_back({st.address - side1, st.size, u32(st.value)});
        ASSERT_EQ(stored.size(), c.words.size());
        for (std::size_t i = 0; i < stored.size(); ++i) {
            EXPECT_EQ(stored[i].offset, c.words[i].offset) << i;
            EXPECT_EQ(stored[i].size, c.words[i].size) << i;
            const u32 value = c.words[i].offset == kFlags0c ? (c.words[i].value | 0x20) : c.words[i].value;
            EXPECT_EQ(stored[i].value, value) << i;
        }
        // Nothing of side 0 but its combo flag (none in the routine without the combo clear).
        for (const StoreRecord& st : mem.stores) {
            if (st.address >= gs::player_record(0) && st.address < gs::player_record(1)) {
                EXPECT_EQ(st.address, combo_flag(0));
            }
        }
    }
}

TEST_F(ActionEntryRoutines, FacingHeightAndBoxBits) {
    struct Case {
        sh4::GuestFn fn;
        u8 facing_after;  // from 0xff, before the common entry step's own change
        bool height;
        bool bits_3a4;
    };
    const Case cases[] = {
        {fn_8c071cb4, 0xc3, true, false},  {fn_8c071b38, 0xff, false, false},
        {fn_8c072408, 0xff, false, true},  {fn_8c0728cc, 0xff, false, true},
        {fn_8c072b7c, 0xc3, true, false},  {fn_8c072c6c, 0xff, false, true},
        {fn_8c072e7c, 0xff, true, false},  {fn_8c07341c, 0xc3, true, false},
    };
    for (const Case& c : cases) {
        for (u8 facing : {u8(0xff), u8(0x02)}) {
            enter(0, 0, 0);
            mem.put16(kActor + actor::kFacing, u16(0x5a00 | facing));
            mem.put16(kActor + actor::kY, 0x1234);
            mem.put16(kActor + actor::kBoxFlags3a4, 0x0100);
            ASSERT_TRUE(run(c.fn));
            const u8 expected = facing == 0xff ? c.facing_after : (c.facing_after == 0xc3 ? 0x02 : 0x3e);
            EXPECT_EQ(mem.get16(kActor + actor::kFacing), u16(0x5a00 | expected));
            EXPECT_EQ(mem.get16(kActor + actor::kY), c.height ? 0x2a0 : 0x1234);
            EXPECT_EQ(mem.get16(kActor + actor::kBoxFlags3a4), c.bits_3a4 ? 0x0180 : 0x0100);
        }
    }
}

TEST_F(ActionEntryRoutines, ChannelCallsTakeTheirValues) {
    struct Case {
        sh4::GuestFn fn;
        u32 target;
        std::array<u32, 4> r;  // r4-r7; the actor in r4 for the preset channels
    };
    const Case cases[] = {
        {fn_8c072408, kExplicitChannels, {0xfffff300, 0, 0xc00, 0xfffff600}},
        {fn_8c0728cc, kExplicitChannels, {0xfffff300, 0, 0xc00, 0xfffff600}},
        {fn_8c072d24, kExplicitChannels, {0xc00, 0, 0xc00, 0xfffff0a8}},
        {fn_8c0732e8, kExplicitChannels, {0xc00, 0, 0xc00, 0xfffff0a8}},
        {fn_8c071b38, kPresetChannels, {kActor, 0, 0, 0}},
        {fn_8c072a0c, kPresetChannels, {kActor, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        enter(0, 0, 0);
        ASSERT_TRUE(run(c.fn));
        const std::vector<StubCall> calls = stubs.calls_to(c.target);
        ASSERT_EQ(calls.size(), 1u);
        if (c.target == kExplicitChannels) {
            for (int i = 0; i < 4; ++i) EXPECT_EQ(calls[0].r[i], c.r[i]) << i;
            EXPECT_EQ(calls[0].stack[0], kActor);
        } else {
            EXPECT_EQ(calls[0].r[0], kActor);
        }
    }
}

TEST_F(ActionEntryRoutines, SideResetSignalsItsOwnSide) {
    for (u32 descriptor : {0x24u, 0x21u, 0x0cu}) {
        enter(0, 0, 0, descriptor);
        ASSERT_TRUE(run(fn_8c072660));
        const std::vector<StubCall> calls = stubs.calls_to(kSideSignal);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].r[0], (descriptor >> 2) & 3);
        EXPECT_EQ(calls[0].r[1], 0u);
    }
}

TEST_F(ActionEntryRoutines, MemberChoiceSetsOneBitAndIsUsedUp) {
    struct Case {
        u8 choice;
        u32 after;
    };
    const Case cases[] = {{0, 0xffefffff}, {1, 0xfff7ffff}, {0xff, 0xffe7ffff}, {2, 0xffe7ffff}};
    for (const Case& c : cases) {
        enter(0, 0, 0);
        mem.put32(kActor + actor::kActionFlags498, 0xffffffff);
        mem.put8(kActor + actor::kByte507, c.choice);
        ASSERT_TRUE(run(fn_8c0727b4));
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498), c.after);
        EXPECT_EQ(mem.get8(kActor + actor::kByte507), 0xff);
        ASSERT_EQ(stubs.calls_to(kCellStore).size(), 1u);
    }
}

// The empty routine reads and writes nothing and calls nothing.
TEST_F(ActionEntryRoutines, EmptyRoutineReturnsAtOnce) {
    enter(0xffffffff, 0xffffffff, 0xffffffff);
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c073ebe));
    EXPECT_TRUE(mem.stores.empty());
    EXPECT_TRUE(stubs.calls.empty());
    expect_kept(before, {});
    EXPECT_EQ(mem.get32(kActor + actor::kStateFlags48c), 0xffffffffu);
}

// With the light setter alone a pending turn (bit 0) survives; with the full one it is taken.
TEST_F(ActionEntryRoutines, LightSetterKeepsThePendingTurn) {
    struct Case {
        sh4::GuestFn fn;
        bool full;
    };
    const Case cases[] = {{fn_8c073704, false}, {fn_8c073970, false}, {fn_8c073c94, false},
                          {fn_8c073dc8, false}, {fn_8c073860, true},  {fn_8c0741c0, true}};
    for (const Case& c : cases) {
        enter(0xffffffff, 0, 0);
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(mem.get32(kActor + actor::kStateFlags48c) & 1, c.full ? 0u : 1u);
        EXPECT_EQ(stubs.calls_to(kFullSetter).size(), c.full ? 1u : 0u);
        EXPECT_EQ(stubs.calls_to(kLightSetter).size(), 1u);
    }
}

TEST_F(ActionEntryRoutines, PlayerWordBlockGoesToTheOwnSide) {
    struct Case {
        sh4::GuestFn fn;
        int word_34, wait_2c, slot_word, word_4d4;  // -1: not written
        bool counts;
    };
    const Case cases[] = {
        {fn_8c0735c4, -1, -1, 0, 1200, false},     {fn_8c0740bc, 600, -1, 0, 1200, false},
        {fn_8c073860, -1, 1200, 1200, 0, false},   {fn_8c073970, -1, 1200, 1200, 0, true},
        {fn_8c073a90, -1, 1200, -1, -1, false},    {fn_8c073b6c, 600, 1200, 1200, 0, false},
        {fn_8c073c94, 600, 1200, 1200, 0, true},   {fn_8c073dc8, 600, 1200, 1200, 0, false},
        {fn_8c073ed4, -1, -1, -1, -1, false},      {fn_8c073f8c, 600, 1200, 1200, 0, false},
        {fn_8c0741c0, 600, -1, -1, -1, false},     {fn_8c072f8c, -1, 1200, 0, 1200, false},
        {fn_8c073134, -1, 1200, -1, -1, false},
    };
    const u32 side1 = gs::player_record(1);
    for (const Case& c : cases) {
        enter(0, 0, 0, 0x24);  // side 1, slot 2
        mem.put16(side1 + kWord34, 0x1111);
        mem.put16(side1 + kWait2c, 0x2222);
        for (u32 n = 0; n < 3; ++n) mem.put16(side1 + kSlotWords2e + 2 * n, 0x3333);
        mem.put16(kActor + actor::kWord4d4, 0x4444);
        mem.put16(side1 + kCount18, 0xffff);
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(mem.get16(side1 + kWord34), c.word_34 < 0 ? 0x1111 : c.word_34);
        EXPECT_EQ(mem.get16(side1 + kWait2c), c.wait_2c < 0 ? 0x2222 : c.wait_2c);
        EXPECT_EQ(mem.get16(side1 + kSlotWords2e + 4), c.slot_word < 0 ? 0x3333 : c.slot_word);
        EXPECT_EQ(mem.get16(side1 + kSlotWords2e), 0x3333);
        EXPECT_EQ(mem.get16(side1 + kSlotWords2e + 2), 0x3333);
        EXPECT_EQ(mem.get16(kActor + actor::kWord4d4), c.word_4d4 < 0 ? 0x4444 : c.word_4d4);
        EXPECT_EQ(mem.get16(side1 + kCount18), c.counts ? 0 : 0xffff);
        for (const StoreRecord& st : mem.stores) {
            if (st.address >= gs::player_record(0) && st.address < gs::player_record(1)) {
                EXPECT_EQ(st.address, combo_flag(0));
            }
        }
    }
}

// The frames of the routines that keep a side byte, or the channel values as well.
TEST_F(ActionEntryRoutines, ScratchFramesHoldTheSide) {
    enter(0, 0, 0, 0x24);
    ASSERT_TRUE(run(fn_8c073f8c));
    EXPECT_EQ(words_below_stack(4), (std::vector<u32>{kCallerPr, kTask, 1, kActor}));

    enter(0, 0, 0, 0x24);
    for (u32 a = kStackTop - 32; a < kStackTop; a += 4) mem.put32(a, 0);
    ASSERT_TRUE(run(fn_8c0735c4));
    EXPECT_EQ(words_below_stack(6),
              (std::vector<u32>{kCallerPr, kTask, 0xf6000c00, 0x0000f300, 1, kActor}));
    const std::vector<StubCall> calls = stubs.calls_to(kExplicitChannels);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].r[0], 0xfffff300u);
    EXPECT_EQ(calls[0].r[1], 0u);
    EXPECT_EQ(calls[0].r[2], 0xc00u);
    EXPECT_EQ(calls[0].r[3], 0xfffff600u);
    EXPECT_EQ(calls[0].stack[0], kActor);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(ActionEntryRoutines, WordStoresSetTheirStartValue) {
    struct Case {
        sh4::GuestFn fn;
        u32 field;
        u32 value;
    };
    const Case cases[] = {
        {fn_8c0700d4, actor::kTimer500, 1},
        {fn_8c070178, actor::kTimer500, 1},
        {fn_8c070220, actor::kTimer500, 1},
        {fn_8c070364, actor::kWord4fc, 10},
        {fn_8c074328, actor::kWord4fc, 10},
    };
    for (const Case& c : cases) {
        for (u16 old : {u16(0), u16(40)}) {
            enter(0, 0, 0);
            mem.put16(kActor + actor::kTimer500, old);
            mem.put16(kActor + actor::kWord4fc, old);
            ASSERT_TRUE(run(c.fn));
            EXPECT_EQ(mem.get16(kActor + c.field), c.value);
            const u32 other = c.field == actor::kTimer500 ? actor::kWord4fc : actor::kTimer500;
            EXPECT_EQ(mem.get16(kActor + other), old);
        }
    }
}

TEST_F(ActionEntryRoutines, FrameHoldsPrTaskAndActor) {
    enter(0, 0, 0);
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c06fa28));
    EXPECT_EQ(words_below_stack(3), (std::vector<u32>{kCallerPr, kTask, kActor}));
    // Registers other than the arguments of its calls and the scratch ones are kept.
    expect_kept(before, {0, 1, 2, 4, 5, 6, 7});

    // Routines that keep their side across calls hold it above the actor.
    for (sh4::GuestFn fn : {fn_8c071b38, fn_8c0728cc, fn_8c072a0c, fn_8c072d24, fn_8c0732e8}) {
        enter(0, 0, 0, 0x24);
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(words_below_stack(4), (std::vector<u32>{kCallerPr, kTask, 1, kActor}));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(ActionEntryRoutines, ComboClearHitsOnlyTheOpposingSide) {
    // The real descriptor look-up, not the stub.
    stubs.allow(kOpposing);
    struct Case {
        u32 descriptor;
        u32 cleared;
    };
    const Case cases[] = {{0x00, 1}, {0x04, 0}, {0x08, 0}, {0x0c, 0}, {0x33, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptor);
        enter(0, 0, 0, c.descriptor);
        for (u32 side = 0; side < 4; ++side) mem.put8(combo_flag(side), 0x5a);
        ASSERT_TRUE(run(fn_8c0702c8));
        for (u32 side = 0; side < 4; ++side)
            EXPECT_EQ(mem.get8(combo_flag(side)), side == c.cleared ? 0 : 0x5a) << side;
    }
}

TEST_F(ActionEntryRoutines, TeamSlotClearTakesSideAndSlotFromTheDescriptor) {
    struct Case {
        sh4::GuestFn fn;
        u32 descriptor;
        u32 side, slot;
    };
    const Case cases[] = {
        {fn_8c0707c8, 0x00, 0, 0}, {fn_8c0707c8, 0x14, 1, 1},  {fn_8c0708cc, 0x24, 1, 2},
        {fn_8c0709d0, 0x21, 0, 2}, {fn_8c070e10, 0x3f, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptor);
        enter(0, 0, 0, c.descriptor);
        for (u32 side = 0; side < 4; ++side)
            for (u32 i = 0; i < 4 * gs::kTeamSlotSize; ++i) mem.put8(team_slot(side, 0) + i, 0xee);
        ASSERT_TRUE(run(c.fn));
        for (u32 side = 0; side < 4; ++side) {
            for (u32 i = 0; i < 4 * gs::kTeamSlotSize; ++i) {
                const u32 a = team_slot(side, 0) + i;
                const bool cleared = a == team_slot(c.side, c.slot) + 0x18 || a == team_slot(c.side, c.slot) + 0x19;
                ASSERT_EQ(mem.get8(a), cleared ? 0 : 0xee) << side << " " << i;
            }
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
