#pragma once

// The sound library as the request builders see it: the control block with its slot area and
// handle records, a submit stub that keeps every queued 20-byte request (with scripted codes),
// and the error reporter stubbed.

#include <vector>

#include "gen/records/sound.h"
#include "gen/records/sound_data_slot.h"
#include "gen/records/sound_handle_record.h"
#include "gen/records/sound_request_blocks.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

namespace hr = sound::handle_record;
namespace rb = sound::request_blocks;
namespace dslot = sound::data_slot;

inline constexpr u32 kSlotArea = 0x8c300000;
inline constexpr u32 kHandleRecords = 0x8c310000;
inline constexpr u32 kSubmitFn = 0x8c031eb0;
inline constexpr u32 kReporterFn = 0x8c0336a8;

inline u32 midi_slot(u32 i) { return kSlotArea + dslot::kMidiSlots + dslot::kSlotSize * i; }
inline u32 shot_slot(u32 i) { return kSlotArea + dslot::kShotSlots + dslot::kSlotSize * i; }
inline u32 stream_slot(u32 i) { return kSlotArea + dslot::kStreamSlots + dslot::kSlotSize * i; }
inline u32 handle_record(u32 i) { return kHandleRecords + hr::kRecordSize * i; }

struct Queued {
    u32 block;
    std::vector<u8> bytes;  // the 20 bytes at the submit
};

class RequestTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(sound::kSystemPointer, sound::kSystem);
        mem.put32(sound::kSystem + sound::kDataSlots, kSlotArea);
        mem.put32(sound::kSystem + sound::kHandleRecords, kHandleRecords);
        for (u32 i = 0; i < 8; ++i) mem.put8(midi_slot(i), u8(i));
        for (u32 i = 0; i < 64; ++i) mem.put8(shot_slot(i), u8(i));
        for (u32 i = 0; i < 16; ++i) mem.put8(stream_slot(i), u8(i));
        StubResult submit;
        submit.action = [this](sh4::Ctx& c, Memory& m) {
            Queued q{c.r[4], {}};
            for (u32 i = 0; i < 20; ++i) q.bytes.push_back(m.read8(c.r[4] + i));
            queued.push_back(q);
            c.r[0] = submit_codes.size() >= queued.size() ? submit_codes[queued.size() - 1] : 0;
        };
        stubs.stub(kSubmitFn, submit);
        stubs.stub(kReporterFn);
    }
    bool call(sh4::GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        queued.clear();
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        before = regs();
        return run(fn);
    }
    // The reports made: (function word, code).
    std::vector<std::pair<u32, u32>> reports() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StubCall& c : stubs.calls_to(kReporterFn)) out.push_back({c.r[0], c.r[1]});
        return out;
    }
    void no_library() { mem.put32(sound::kSystemPointer, 0); }

    std::vector<Queued> queued;
    std::vector<u32> submit_codes;  // the submit's code per call, then 0
    sh4::Ctx before;
};

}  // namespace orvex::gen::test
