// Stream start: request 33 for each part in use with its bytes, the format and rate kept even
// on failure, the parts left idle after a failing submit; and the pitch bytes from the rate.
#include <gtest/gtest.h>

#include <cmath>

#include "gen/records/sound.h"
#include "gen/records/sound_handle_record.h"
#include "gen/records/sound_request_blocks.h"
#include "gen/tavun_part_04/stream_start.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace hr = sound::handle_record;
namespace rb = sound::request_blocks;

constexpr u32 kRecords = 0x8c310000;
constexpr u32 kSlot = 0x8c330000;
constexpr u32 kRecord = kRecords + 672 * 3;
constexpr u32 kSubmit = 0x8c031eb0, kReporter = 0x8c0336a8, kPitch = 0x8c059094;
constexpr u32 kLog = 0x8c108900;

class StreamStart : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(sound::kSystemPointer, sound::kSystem);
        mem.put32(sound::kSystem + sound::kHandleRecords, kRecords);
        mem.put8(kSlot, 3);
        mem.record(kRecord).byte(hr::kPartsInUse, 2);
        mem.put_bytes(kRecord + hr::kPartChannel, {3, 9, 0, 0});
        mem.put_bytes(kRecord + hr::kPartBlock, {15, 14, 0, 0});
        mem.put_words(kRecord + hr::kPartParams, {0x90, 64, 1, 0, 2, 3, 0, 0});
        mem.put_words(kRecord + hr::kPartParams + 32, {5, 6, 7, 0, 8, 9, 0, 0});
        mem.put16(kRecord + hr::kOptionValue, 0xffff);
        mem.put16(kRecord + hr::kOptionValue + 2, 0x1234);
        mem.put_bytes(kRecord + hr::kOptionByte, {0x11, 5});
        for (u32 p = 0; p < 4; ++p) mem.put32(kRecord + hr::kPartReady + 4 * p, 1);
        for (u32 i = 0; i < 20; ++i) mem.put8(rb::kRequest33 + i, 0xee);
        StubResult pitch;
        pitch.action = [this](sh4::Ctx& c, Memory& m) {
            rate_seen = c.fr[4];
            m.write8(c.r[4], 0xa1);
            m.write8(c.r[5], 0xb2);
            c.r[0] = 0;
        };
        stubs.stub(kPitch, pitch);
        StubResult submit;
        submit.action = [this](sh4::Ctx& c, Memory& m) {
            std::vector<u8> bytes;
            for (u32 i = 0; i < 20; ++i) bytes.push_back(m.read8(c.r[4] + i));
            requests.push_back(bytes);
            c.r[0] = submit_codes.size() >= requests.size() ? submit_codes[requests.size() - 1] : 0;
        };
        stubs.stub(kSubmit, submit);
        stubs.stub(kReporter);
    }
    bool start(u32 format, u32 rate, u32 slot = kSlot) {
        requests.clear();
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = slot;
        ctx.r[5] = format;
        ctx.r[6] = rate;
        before = regs();
        return run(fn_8c058e98);
    }
    std::vector<std::pair<u32, u32>> reports() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StubCall& c : stubs.calls_to(kReporter)) out.push_back({c.r[0], c.r[1]});
        return out;
    }
    sh4::Ctx before;
    std::vector<std::vector<u8>> requests;
    std::vector<u32> submit_codes;
    float rate_seen = 0;
};

TEST_F(StreamStart, SendsRequest33ForEachPartInUse) {
    ASSERT_TRUE(start(2, 0x1ac44));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(rate_seen, 44100.0f);
    EXPECT_EQ(mem.get32(kRecord + hr::kDataFormat), 2u);
    EXPECT_EQ(mem.get32(kRecord + hr::kRate), 0xac44u);
    ASSERT_EQ(requests.size(), 2u);
    const std::vector<u8> first = {33,   0,    0,    0,    0x33, 15, 0x20, 64, 0xa1, 0xb2,
                                   1,    2,    3,    0,    0,    0,  0x80, 0xee, 0xee, 0xee};
    const std::vector<u8> second = {33, 0, 0, 0, 0x39, 14, 10, 6, 0xa1, 0xb2,
                                    7,  8, 9, 0, 0x34, 0x12, 5, 0xee, 0xee, 0xee};
    EXPECT_EQ(requests[0], first);
    EXPECT_EQ(requests[1], second);
    const u32 idle[] = {0, 0, 1, 1};
    for (u32 p = 0; p < 4; ++p) EXPECT_EQ(mem.get32(kRecord + hr::kPartReady + 4 * p), idle[p]);
    for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;  // fr4 carries the rate
    EXPECT_EQ(ctx.pr, before.pr);
}

TEST_F(StreamStart, FormatCodesAndRefusals) {
    struct Case {
        u32 format;
        s8 parts;
        u32 r0;
        u8 code;
        u32 sent;
    };
    const Case cases[] = {{0, 1, 0, 0x10, 1}, {1, 1, 0, 0x00, 1}, {3, 1, 0x03000001, 0, 0},
                          {1, 5, 0x03000001, 0, 0}, {1, 0, 0, 0, 0}, {1, -1, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format * 10 + c.parts);
        mem.put8(kRecord + hr::kPartsInUse, u8(c.parts));
        ASSERT_TRUE(start(c.format, 8000));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get32(kRecord + hr::kDataFormat), c.format);  // kept on failure too
        EXPECT_EQ(mem.get32(kRecord + hr::kRate), 8000u);
        ASSERT_EQ(requests.size(), c.sent);
        if (c.sent) {
            EXPECT_EQ(requests[0][4], u8(3 | c.code));
        }
        if (c.r0) {
            EXPECT_EQ(reports(), (std::vector<std::pair<u32, u32>>{{0x8c058e98, c.r0}}));
        }
    }
    ASSERT_TRUE(start(1, 8000, 0));
    EXPECT_EQ(ctx.r[0], 0x07000103u);
    EXPECT_TRUE(stubs.calls_to(kPitch).empty());
}

TEST_F(StreamStart, FailingSubmitLeavesTheRestIdle) {
    submit_codes = {0, 0x0a000001};
    ASSERT_TRUE(start(1, 8000));
    EXPECT_EQ(ctx.r[0], 0x0a000001u);
    EXPECT_EQ(mem.get32(kRecord + hr::kPartReady), 0u);
    EXPECT_EQ(mem.get32(kRecord + hr::kPartReady + 4), 1u);
    EXPECT_EQ(reports(), (std::vector<std::pair<u32, u32>>{{0x8c058e98, 0x0a000001}}));
}

class PitchBytes : public GuestTest {};  // runs the conversion itself, so nothing stubs it

TEST_F(PitchBytes, FromTheBase2LogarithmOfTheRate) {
    constexpr u32 kA = 0x8c340000, kB = 0x8c340004;
    mem.put_float(0x8c0590f8, 88200.0f);
    mem.put_float(0x8c059100, 64.0f);
    StubResult log;  // the guest logarithm, here a plain base-2 one
    log.action = [](sh4::Ctx& c, Memory&) { c.fr[0] = std::log2(c.fr[4]); };
    stubs.stub(kLog, log);
    struct Case {
        float rate;
        u8 a, b;
    };
    const Case cases[] = {{44100, 0, 0xc0}, {11025, 1, 0x40}, {176400, 0, 0x40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        mem.put8(kA, 0x55);
        mem.put8(kB, 0x55);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kA;
        ctx.r[5] = kB;
        ctx.fr[4] = c.rate;
        ASSERT_TRUE(run(fn_8c059094));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get8(kA), c.a);
        EXPECT_EQ(mem.get8(kB), c.b);
        std::vector<u32> bytes;  // B cleared, A cleared, A, B
        for (const StoreRecord& st : mem.stores)
            if (st.size == 1) bytes.push_back(st.address);
        EXPECT_EQ(bytes, (std::vector<u32>{kB, kA, kA, kB}));
        const std::vector<StubCall> logs = stubs.calls_to(kLog);
        ASSERT_EQ(logs.size(), 2u);
        EXPECT_EQ(logs[1].fr[0], 2.0f);
    }
}

}  // namespace
}  // namespace orvex::gen::test
