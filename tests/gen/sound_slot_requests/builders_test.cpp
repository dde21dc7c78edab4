// Slot and part request builders, the default resets and the part status: the bytes each request
// carries, which parts get one, the codes and their function words.
#include <gtest/gtest.h>

#include "gen/tavun_part_04/sound_part_requests.h"
#include "tests/gen/sound_slot_requests/request_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kSlot = 0x8c300000 + 1120 + 112 * 9;  // "SHOT" slot 9
constexpr u32 kByteRead = 0x8c04be14;

class RequestBuilders : public RequestTest {
protected:
    void SetUp() override {
        RequestTest::SetUp();
        for (u32 b : {rb::kRequest5, rb::kRequest6, rb::kRequest7, rb::kRequest8, rb::kRequest24,
                      rb::kRequest37, rb::kRequest38, rb::kRequest40})
            for (u32 i = 0; i < 20; ++i) mem.put8(b + i, 0xee);
        // Stream slot 2 with three parts in use on channels 5, 6, 7 (a fourth, 8, beyond).
        mem.record(handle_record(2)).byte(hr::kPartLimit, 4).byte(hr::kPartsInUse, 3);
        mem.put_bytes(handle_record(2) + hr::kPartChannel, {5, 6, 7, 8});
    }
};

TEST_F(RequestBuilders, WholeSlotRequests) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 block, opcode, value;
        std::vector<u8> payload;  // bytes 4 to 7
    };
    const Case cases[] = {
        {"6 lowest", fn_8c055b18, rb::kRequest6, 6, u32(-128), {9, 0x00, 0xee, 0xee}},
        {"6 highest", fn_8c055b18, rb::kRequest6, 6, 127, {9, 0xff, 0xee, 0xee}},
        {"5 zero", fn_8c055c14, rb::kRequest5, 5, 0, {9, 0x80, 0xee, 0xee}},
        {"7 times four", fn_8c055a90, rb::kRequest7, 7, 0x100, {9, 0xee, 0x00, 0x84}},
        {"7 minus one", fn_8c055a90, rb::kRequest7, 7, u32(-1), {9, 0xee, 0xfc, 0x7f}},
        {"7 low 16 bits", fn_8c055a90, rb::kRequest7, 7, 0x10001, {9, 0xee, 0x04, 0x80}},
        {"8", fn_8c055b90, rb::kRequest8, 8, 0x1234, {9, 0xee, 0x34, 0x92}},
        {"24", fn_8c0562b8, rb::kRequest24, 24, u32(-2), {9, 0xee, 0xfe, 0x7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(call(c.fn, kSlot, c.value));
        EXPECT_EQ(ctx.r[0], 0u);
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0].block, c.block);
        EXPECT_EQ(mem.get32(c.block), c.opcode);
        EXPECT_EQ(std::vector<u8>(queued[0].bytes.begin() + 4, queued[0].bytes.begin() + 8),
                  c.payload);
        EXPECT_EQ(queued[0].bytes[8], 0xee);  // untouched bytes go along as they were
        EXPECT_TRUE(reports().empty());
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(RequestBuilders, CodesAreReportedUnderTheFunctionWord) {
    struct Case {
        sh4::GuestFn fn;
        u32 function_word;
    };
    const Case cases[] = {{fn_8c055b18, 0x8c055b18}, {fn_8c055a90, 0x8c055a90},
                          {fn_8c055d40, 0x8c059710}, {fn_8c055ef0, 0x8c059a70},
                          {fn_8c055e00, 0x8c05987c}, {fn_8c055a1c, 0x8c055a1c},
                          {fn_8c055c8c, 0x8c055c8c}, {fn_8c055fb0, 0x8c055fb0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function_word);
        ASSERT_TRUE(call(c.fn, 0, 0, kSlot));
        EXPECT_EQ(ctx.r[0], 0x07000103u);
        EXPECT_EQ(reports(), (std::vector<std::pair<u32, u32>>{{c.function_word, 0x07000103}}));
        no_library();
        ASSERT_TRUE(call(c.fn, stream_slot(2), 0, kSlot));
        EXPECT_EQ(ctx.r[0], 0x0d000001u);
        EXPECT_TRUE(queued.empty());
        mem.put32(sound::kSystemPointer, sound::kSystem);
    }
    submit_codes = {0x0a000001};
    ASSERT_TRUE(call(fn_8c055c14, kSlot, 3));
    EXPECT_EQ(ctx.r[0], 0x0a000001u);
    EXPECT_EQ(reports(), (std::vector<std::pair<u32, u32>>{{0x8c055c14, 0x0a000001}}));
}

TEST_F(RequestBuilders, PartRequestsGoToTheSelectedPartsInUse) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 part, value;
        std::vector<u32> codes;
        std::vector<u8> channels;
        u32 r0;
    };
    const Case cases[] = {
        {"38 one part", fn_8c055d40, 1, 5, {}, {6}, 0},
        {"38 all parts in use", fn_8c055d40, 0xffffffff, 5, {}, {5, 6, 7}, 0},
        {"0x1ff counts as all", fn_8c055d40, 0x1ff, 5, {}, {5, 6, 7}, 0},
        {"part 3 is not in use", fn_8c055ef0, 3, 5, {}, {}, 0},
        {"part 4", fn_8c055ef0, 4, 5, {}, {}, 0},
        {"last failure counts", fn_8c055d40, 0xffffffff, 5, {0, 0x0a000001, 0x0a000001}, {5, 6, 7},
         0x0a000001},
        {"a later success hides a failure", fn_8c055ef0, 0xffffffff, 5, {0, 0x0a000001, 0},
         {5, 6, 7}, 0},
        {"40 stops at the first failure", fn_8c055e00, 0xffffffff, 5, {0, 0x0a000001}, {5, 6},
         0x0a000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        submit_codes = c.codes;
        ASSERT_TRUE(call(c.fn, stream_slot(2), c.part, c.value));
        EXPECT_EQ(ctx.r[0], c.r0);
        std::vector<u8> channels;
        for (const Queued& q : queued) channels.push_back(q.bytes[4]);
        EXPECT_EQ(channels, c.channels);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(RequestBuilders, PartValueEncodings) {
    struct Case {
        sh4::GuestFn fn;
        u32 opcode, value;
        std::vector<u8> payload;
        u32 r0;
    };
    const Case cases[] = {
        {fn_8c055d40, 38, u32(-128), {5, 0x00, 0xee, 0xee}, 0},
        {fn_8c055ef0, 37, 127, {5, 0xff, 0xee, 0xee}, 0},
        {fn_8c055e00, 40, 6399, {5, 0xee, 0xff, 0x98}, 0},
        {fn_8c055e00, 40, u32(-6399), {5, 0xee, 0x01, 0x67}, 0},
        {fn_8c055e00, 40, 0x10005, {5, 0xee, 0x05, 0x80}, 0},
        {fn_8c055e00, 40, 6400, {}, 0x03000001},
        {fn_8c055e00, 40, u32(-6400), {}, 0x03000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(call(c.fn, stream_slot(2), 0, c.value));
        EXPECT_EQ(ctx.r[0], c.r0);
        if (c.r0 != 0) {
            EXPECT_TRUE(queued.empty());
            EXPECT_EQ(reports(), (std::vector<std::pair<u32, u32>>{{0x8c05987c, c.r0}}));
            continue;
        }
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0].bytes[0], c.opcode);
        EXPECT_EQ(std::vector<u8>(queued[0].bytes.begin() + 4, queued[0].bytes.begin() + 8),
                  c.payload);
    }
}

TEST_F(RequestBuilders, DefaultResets) {
    StubResult copy;  // the runtime's word copy: r0 bytes from r2 to r1
    copy.action = [](sh4::Ctx& c, Memory& m) {
        for (u32 i = 0; i < c.r[0]; i += 4) m.write32(c.r[1] + i, m.read32(c.r[2] + i));
    };
    stubs.stub(0x8c0fc4f4, copy);
    for (u32 i = 0; i < 8; ++i) {
        mem.put32(rb::kSlotDefaults + 4 * i, 0x100 + i);
        mem.put32(rb::kPartDefaults + 4 * i, 0x200 + i);
    }
    ASSERT_TRUE(call(fn_8c055a1c, kSlot));
    EXPECT_EQ(ctx.r[0], 0u);
    for (u32 block : {4u, 36u, 68u})
        for (u32 i = 0; i < 8; ++i) EXPECT_EQ(mem.get32(kSlot + block + 4 * i), 0x100 + i);
    struct Case {
        u32 part;
        std::vector<u32> reset;
    };
    const Case cases[] = {{2, {2}}, {0xffffffff, {0, 1, 2, 3}}, {7, {}}, {0x1ff, {}}};
    const u32 rec = handle_record(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        for (u32 i = 0; i < 96 * 4; i += 4) mem.put32(rec + hr::kPartTarget + i, 0);
        ASSERT_TRUE(call(fn_8c055c8c, stream_slot(2), c.part));
        EXPECT_EQ(ctx.r[0], 0u);
        for (u32 p = 0; p < 4; ++p) {
            const bool reset = std::find(c.reset.begin(), c.reset.end(), p) != c.reset.end();
            for (u32 block : {hr::kPartTarget, hr::kPartValue, hr::kPartStep})
                EXPECT_EQ(mem.get32(rec + block + 32 * p + 28), reset ? 0x207u : 0u) << p;
        }
        // The three blocks of a part go in order: targets, values, steps.
        std::vector<u32> firsts;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= rec && s.address < rec + hr::kRecordSize && s.value == 0x200) {
                firsts.push_back(s.address - rec);
            }
        if (c.part == 2) {
            EXPECT_EQ(firsts, (std::vector<u32>{140 + 64, 268 + 64, 396 + 64}));
        }
    }
}

TEST_F(RequestBuilders, PartStatusCombinesTheDriverByteAndTheRamps) {
    mem.put32(sound::kSystem + sound::kDriverTableOffset, 0x10000);
    constexpr u32 kStatus = 0x8c340000;
    u32 read_offset = 0;
    u8 driver_byte = 0;
    StubResult read;
    read.action = [&](sh4::Ctx& c, Memory& m) {
        read_offset = c.r[4];
        m.write8(c.r[5], driver_byte);
        c.r[0] = 0;
    };
    stubs.stub(kByteRead, read);
    struct Case {
        const char* name;
        u32 part;
        u8 byte;
        std::vector<u32> running;  // step words that are nonzero
        u32 status, r0;
    };
    const Case cases[] = {
        {"driver byte only", 1, 0xff, {}, 0xc3, 0},
        {"all four ramps", 0, 0x00, {0, 1, 6, 7}, 0x3c, 0},
        {"word 7", 2, 0x01, {7, 3}, 0x09, 0},
        {"part not in use", 3, 0, {}, 0x5555, 0x03000001},
        {"negative part", 0xff, 0, {}, 0x5555, 0x03000001},
    };
    const u32 rec = handle_record(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 32 * 4; i += 4) mem.put32(rec + hr::kPartStep + i, 0);
        for (u32 w : c.running) mem.put32(rec + hr::kPartStep + 32 * (c.part & 3) + 4 * w, 5);
        mem.put32(kStatus, 0x5555);
        driver_byte = c.byte;
        ASSERT_TRUE(call(fn_8c055fb0, stream_slot(2), c.part, kStatus));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get32(kStatus), c.status);
        if (c.r0 == 0) {
            EXPECT_EQ(read_offset, 0x10000 + 0x1200 + 64 * (5 + c.part));
        }
    }
    ASSERT_TRUE(call(fn_8c055fb0, stream_slot(2), 0, 0));
    EXPECT_EQ(ctx.r[0], 0x07000203u);
}

}  // namespace
}  // namespace orvex::gen::test
