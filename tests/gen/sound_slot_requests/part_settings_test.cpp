// Stream part settings and part ramp starts: the stored parameters and options, the part count,
// requests 41 and 43, and the ramp starts' targets, steps, first ticks and builders.
#include <gtest/gtest.h>

#include "gen/tavun_part_04/stream_part_settings.h"
#include "tests/gen/sound_slot_requests/request_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kPartReset = 0x8c04c5f8;
constexpr u32 kStepRoutine = 0x8c0338cc;
constexpr u32 kAll = 0xffffffff;

class PartSettings : public RequestTest {
protected:
    void SetUp() override {
        RequestTest::SetUp();
        mem.record(handle_record(6)).byte(hr::kPartLimit, 3).byte(hr::kPartsInUse, 2);
        mem.put_bytes(handle_record(6) + hr::kPartChannel, {20, 21, 22, 23});
        stubs.stub(kPartReset, returns(0));
        StubResult step;
        step.action = [](sh4::Ctx& c, Memory& m) {
            const s32 ticks = s32(c.r[6]) / 16;
            m.write32(c.r[7], ticks == 0 ? 0 : u32((s32(c.r[5]) - s32(c.r[4])) / ticks));
            c.r[0] = 0;
        };
        stubs.stub(kStepRoutine, step);
        for (u32 b : {0x8c055ef0u, 0x8c055d40u, 0x8c055e00u}) stubs.stub(b, returns(0));
    }
    u32 param(u32 p, u32 word) const {
        return mem.get32(handle_record(6) + hr::kPartParams + 32 * p + 4 * word);
    }
    u32 ramp_word(u32 block, u32 p, u32 word) const {
        return mem.get32(handle_record(6) + block + 32 * p + 4 * word);
    }
};

TEST_F(PartSettings, PartParameters) {
    struct Case {
        const char* name;
        u32 selector;
        u32 a8;
        std::vector<u32> parts;
        u32 option;
        u32 r0;
    };
    const Case cases[] = {
        {"one part", 1, 400, {1}, 100, 0},
        {"all four, beyond the count too", kAll, 0xffff, {0, 1, 2, 3}, 0xffff, 0},
        {"a8 -5", 0, u32(-5), {0}, 0xfffe, 0},
        {"a8 -2", 0, u32(-2), {0}, 0xffff, 0},
        {"part not in use", 3, 0, {}, 0, 0x03000001},
        {"negative part", 0xfe, 0, {}, 0, 0x03000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 128; i += 4) mem.put32(handle_record(6) + hr::kPartParams + i, 0x77);
        fill_registers();
        mem.put_words(ctx.r[15], {0x1ff, 0x80, 0x7f, c.a8, 0x133});
        queued.clear();
        stubs.calls.clear();
        ctx.r[4] = stream_slot(6);
        ctx.r[5] = c.selector;
        ctx.r[6] = 0x1fe;
        ctx.r[7] = 64;
        before = regs();
        ASSERT_TRUE(run(fn_8c05942c));
        EXPECT_EQ(ctx.r[0], c.r0);
        for (u32 p = 0; p < 4; ++p) {
            const bool set = std::find(c.parts.begin(), c.parts.end(), p) != c.parts.end();
            EXPECT_EQ(param(p, 0), set ? u32(-2) : 0x77u) << p;
            EXPECT_EQ(param(p, 1), set ? 64u : 0x77u) << p;
            EXPECT_EQ(param(p, 2), set ? u32(-1) : 0x77u) << p;
            EXPECT_EQ(param(p, 3), 0x77u) << p;
            EXPECT_EQ(param(p, 4), set ? u32(-128) : 0x77u) << p;
            EXPECT_EQ(param(p, 5), set ? 127u : 0x77u) << p;
            if (set) {
                EXPECT_EQ(mem.get16(handle_record(6) + hr::kOptionValue + 2 * p), c.option);
                EXPECT_EQ(mem.get8(handle_record(6) + hr::kOptionByte + p), 0x33u);
            }
        }
        EXPECT_TRUE(queued.empty());
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(PartSettings, PartCount) {
    struct Case {
        u32 count, r0;
        bool reset;
    };
    const Case cases[] = {{2, 0, true}, {3, 0, true}, {4, 0x03000001, false},
                          {0, 0x03000001, false}, {5, 0x03000001, false}, {0x101, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        mem.put8(handle_record(6) + hr::kPartsInUse, 1);
        ASSERT_TRUE(call(fn_8c0599e8, stream_slot(6), c.count));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get8(handle_record(6) + hr::kPartsInUse), c.reset ? c.count & 0xff : 1u);
        const std::vector<StubCall> resets = stubs.calls_to(kPartReset);
        ASSERT_EQ(resets.size(), c.reset ? 1u : 0u);
        if (c.reset) {
            EXPECT_EQ(resets[0].r[1], kAll);
        }
    }
}

TEST_F(PartSettings, Requests41And43) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 selector, r6, r7;
        std::vector<std::vector<u8>> sent;  // bytes 0, 4, 5, 6 of each request
    };
    const Case cases[] = {
        {"41 off", fn_8c059618, 0, kAll, 5, {{41, 20, 0, 255}}},
        {"41 127 as 254", fn_8c059618, 1, 10, 127, {{41, 21, 10, 254}}},
        {"41 -128", fn_8c059618, 1, 10, u32(-128), {{41, 21, 10, 0}}},
        {"43 all in use", fn_8c059540, kAll, u32(-128), 0, {{43, 20, 0, 0xee}, {43, 21, 0, 0xee}}},
        {"43 highest", fn_8c059540, 0, 127, 0, {{43, 20, 255, 0xee}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 b : {rb::kRequest41, rb::kRequest43})
            for (u32 i = 0; i < 20; ++i) mem.put8(b + i, 0xee);
        ASSERT_TRUE(call(c.fn, stream_slot(6), c.selector, c.r6, c.r7));
        EXPECT_EQ(ctx.r[0], 0u);
        std::vector<std::vector<u8>> sent;
        for (const Queued& q : queued) {
            sent.push_back({q.bytes[0], q.bytes[4], q.bytes[5], q.bytes[6]});
        }
        EXPECT_EQ(sent, c.sent);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
    submit_codes = {0x0a000001, 0};
    ASSERT_TRUE(call(fn_8c059540, stream_slot(6), kAll, 1));
    EXPECT_EQ(ctx.r[0], 0u);  // a later success hides the failure
    submit_codes = {0, 0x0a000001};
    ASSERT_TRUE(call(fn_8c059540, stream_slot(6), kAll, 1));
    EXPECT_EQ(ctx.r[0], 0x0a000001u);
    mem.put8(handle_record(6) + hr::kPartsInUse, 0);
    ASSERT_TRUE(call(fn_8c059618, stream_slot(6), kAll, 1, 1));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(queued.empty());
}

TEST_F(PartSettings, RampStarts) {
    mem.put8(handle_record(6) + hr::kPartsInUse, 3);
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 word, builder;
        u32 selector, r6, time;
        s32 value;  // before
        s32 target, after_value, after_step;
        u32 told;
    };
    const Case cases[] = {
        {"at once", fn_8c059710, 1, 0x8c055d40, 2, 100, 0, 7, 25600, 25600, 0, 100},
        {"first tick", fn_8c059710, 1, 0x8c055d40, 1, 1, 48, 0, 256, 85, 85, 0},
        {"small difference", fn_8c059a70, 0, 0x8c055ef0, 0, 1, 4096, 200, 256, 256, 0, 1},
        {"byte target -1", fn_8c059a70, 0, 0x8c055ef0, 0, 0xff, 0, 0, -256, -256, 0, u32(-1)},
        {"16-bit target", fn_8c05987c, 6, 0x8c055e00, 1, 0x11b58, 0, 0, 7000 * 256, 7000 * 256,
         0, 7000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 p = 0; p < 4; ++p) {
            mem.put32(handle_record(6) + hr::kPartValue + 32 * p + 4 * c.word, u32(c.value));
            mem.put32(handle_record(6) + hr::kPartStep + 32 * p + 4 * c.word, 9);
        }
        ASSERT_TRUE(call(c.fn, stream_slot(6), c.selector, c.r6, c.time));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(s32(ramp_word(hr::kPartTarget, c.selector, c.word)), c.target);
        EXPECT_EQ(s32(ramp_word(hr::kPartValue, c.selector, c.word)), c.after_value);
        EXPECT_EQ(s32(ramp_word(hr::kPartStep, c.selector, c.word)), c.after_step);
        const std::vector<StubCall> told = stubs.calls_to(c.builder);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].r[0], stream_slot(6));
        EXPECT_EQ(told[0].r[1], c.selector);
        EXPECT_EQ(told[0].r[2], c.told);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
    // All four parts, whatever the count; the builder decides what it sends.
    ASSERT_TRUE(call(fn_8c059710, stream_slot(6), kAll, 3, 0));
    std::vector<u32> parts;
    for (const StubCall& s : stubs.calls_to(0x8c055d40)) parts.push_back(s.r[1]);
    EXPECT_EQ(parts, (std::vector<u32>{0, 1, 2, 3}));
}

TEST_F(PartSettings, RampStartFailures) {
    const u32 target1 = handle_record(6) + hr::kPartTarget + 4;
    const u32 target6 = handle_record(6) + hr::kPartTarget + 24;
    mem.put32(target1, 0x55);
    mem.put32(target6, 0x55);
    ASSERT_TRUE(call(fn_8c059710, stream_slot(6), 0, 3, u32(-1)));
    EXPECT_EQ(ctx.r[0], 0x03000001u);
    EXPECT_EQ(mem.get32(target1), 3u * 256);  // the first part's target already written
    ASSERT_TRUE(call(fn_8c05987c, stream_slot(6), 0, 3, u32(-1)));
    EXPECT_EQ(ctx.r[0], 0x03000001u);
    EXPECT_EQ(mem.get32(target6), 0x55u);  // the wide member tests the time first
    ASSERT_TRUE(call(fn_8c059710, stream_slot(6), 2, 3, 0));
    EXPECT_EQ(ctx.r[0], 0x03000001u);
    EXPECT_EQ(reports(), (std::vector<std::pair<u32, u32>>{{0x8c059710, 0x03000001}}));
    stubs.stub(0x8c055e00, returns(0x03000001));
    ASSERT_TRUE(call(fn_8c05987c, stream_slot(6), kAll, 7000, 0));
    EXPECT_EQ(ctx.r[0], 0x03000001u);
    EXPECT_EQ(stubs.calls_to(0x8c055e00).size(), 1u);  // the loop ends at the first failure
}

}  // namespace
}  // namespace orvex::gen::test
