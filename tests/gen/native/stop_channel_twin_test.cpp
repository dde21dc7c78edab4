// The channel stop request (guest 0x8c01cfa8): the translated routine and the batch
// transcription, run from the same queue state, leave the same result, RAM and reports.

#include "gen/records/libc.h"
#include "gen/tavun_part_00/sound_slot_requests.h"
#include "port/native/bridges.h"
#include "port/native/ram_view.h"
#include "port/native/sound_queue/transcribed.h"
#include "tests/gen/native/sound_queue_fixture.h"

namespace orvex::gen::test {
namespace {

namespace q = tavun::sound_queue;

class StopChannelTwins : public SoundQueueTest {
protected:
    struct Outcome {
        u32 result;
        std::vector<ByteChange> ram;  // outside the guest stack
        std::vector<u32> reports;
    };
    void SetUp() override {
        SoundQueueTest::SetUp();
        tavun::view::enter(mem);
        calls = tavun::TranscribedBridge::table(bridge);
        stubs.stub(q::kErrorReporter);
        stubs.stub(q::kTimerTicks, returns(0x4444));
        // The translated submit and the runtime's word copy it uses, with its entry tables.
        for (u32 a : {0x8c031eb0u, 0x8c0fc500u}) stubs.allow(a);
        for (u32 n = 0; n <= 64; n += 4) {
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
            mem.put32(libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
        }
    }
    // The queue state of a case: `object` with stop mode `mode`, `pending` requests waiting.
    void arrange(bool open, u32 object, u32 mode, u32 pending) {
        mem.put32(q::kSystemPointer, open ? kBlock : 0);
        set_field(q::kPending, pending);
        set_field(q::kWriteIndex, 3);
        for (u32 n = 0; n < 8 * 32; n += 4) mem.put32(kRing + n, 0);
        for (u32 n = 0; n < 20; n += 4) mem.put32(q::kRequestScratch + n, 0xeeeeeeee);
        if (object != 0) {
            mem.put8(object, 0x2a);
            mem.put32(object + 104, mode);
        }
        stubs.calls.clear();
    }
    Outcome outcome(u32 result, const std::vector<u8>& before) const {
        Outcome out{result, {}, {}};
        for (const ByteChange& c : mem.diff(before))
            if (c.address < kStackTop - 256 || c.address >= kStackTop) out.ram.push_back(c);
        for (const StubCall& c : stubs.calls_to(q::kErrorReporter)) {
            out.reports.push_back(c.r[0]);
            out.reports.push_back(c.r[1]);
        }
        return out;
    }
    tavun::TranscribedBridge bridge{&ctx, &mem};
    UniSec4Calls calls{};
};

TEST_F(StopChannelTwins, SameResultRamAndReports) {
    struct Case {
        const char* what;
        bool open;
        u32 object, mode, pending;
    };
    const u32 object = 0x8c220000;
    const Case cases[] = {
        {"looping channel", true, object, 0, 0},
        {"one-shot channel", true, object, 1, 0},
        {"no channel object", true, 0, 0, 0},
        {"queue full", true, object, 2, 256},
        {"library closed", false, object, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        arrange(c.open, c.object, c.mode, c.pending);
        std::vector<u8> before = mem.snapshot();
        const Outcome native = outcome(uni_8c01cfa8(c.object, &calls), before);

        arrange(c.open, c.object, c.mode, c.pending);
        before = mem.snapshot();
        ctx.r[4] = c.object;
        ASSERT_TRUE(run(fn_8c01cfa8));
        const Outcome translated = outcome(ctx.r[0], before);

        EXPECT_EQ(translated.result, native.result);
        EXPECT_EQ(translated.ram, native.ram);
        EXPECT_EQ(translated.reports, native.reports);
        if (c.open && c.object != 0 && c.pending == 0) {
            EXPECT_EQ(native.result, 0u);
            EXPECT_EQ(mem.get32(slot(3) + 8), 18u);  // the request went into the ring
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
