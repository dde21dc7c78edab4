// The native section-10 record operations, the single-operation dispatch and the initialiser.

#include <array>
#include <set>

#include "port/native/animation/sec10_records.h"
#include "port/native/ram_view.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using Op = u32 (*)(u32, u32, u32);

constexpr u32 kOperands = 0x8c300000;
constexpr u32 kRecord = 0x8c310000;
constexpr u32 kFrame = 0x8c320000;
constexpr u32 kTable = 0x8c12a850;
constexpr u8 kCode = 0x0b;
constexpr u16 kFifth = 0x4321;  // the word +0x0e before the operation

// kind, levels +2/+3/+4, words +6..+0e.
struct Record {
    u8 kind, level1, level2, level_now;
    std::array<u16, 5> words;
};

struct Member {
    const char* name;
    Op op;
    u32 length;
    std::vector<u16> operands;
    Record expected;
};

const Member kMembers[] = {
    {"type0 w0", uni_sec10_record_type0_w0, 0, {}, {0, 255, 255, 255, {0, 0, 0, 0, 0}}},
    {"type1 w0", uni_sec10_record_type1_w0, 0, {}, {1, 1, 1, 255, {0, 0, 0, 0, 0}}},
    {"type2 w0", uni_sec10_record_type2_w0, 0, {}, {2, 128, 128, 128, {0, 0, 0, 0, 0}}},
    {"type3 w0", uni_sec10_record_type3_w0, 0, {}, {3, 64, 192, 192, {0xf600, 0, 0, 0, 0}}},
    {"type1 w2", uni_sec10_record_type1_w2, 2, {0x1234}, {1, 0x12, 0x34, 255, {0, 0, 0, 0, 0}}},
    {"type2 w2 keeps +0x0e", uni_sec10_record_type2_w2, 2, {0x1234},
     {2, 0x34, 0x34, 0x34, {0, 0, 0, 0, kFifth}}},
    {"type3 w4 negative word: second level", uni_sec10_record_type3_w4, 4, {0x1234, 0x8000},
     {3, 0x12, 0x34, 0x34, {0x8000, 0, 0, 0, 0}}},
    {"type3 w4 positive word: first level", uni_sec10_record_type3_w4, 4, {0x1234, 0x7fff},
     {3, 0x12, 0x34, 0x12, {0x7fff, 0, 0, 0, 0}}},
    {"type1 w4 packed", uni_sec10_record_type1_w4, 4, {0x0102, 0xf080},
     {1, 0x01, 0x02, 255, {0xff80, 0xfc00, 0, 0, 0}}},
    {"type1 w4 positive", uni_sec10_record_type1_w4, 4, {0x0102, 0x3a05},
     {1, 0x01, 0x02, 255, {0x0180, 0x5000, 0, 0, 0}}},
    {"type2 w4", uni_sec10_record_type2_w4, 4, {0x00fe, 0xbeef},
     {2, 0xfe, 0xfe, 0xfe, {0xbeef, 0, 0, 0, 0}}},
    {"type1 w6", uni_sec10_record_type1_w6, 6, {0x0102, 0x1040, 0x8181},
     {1, 0x01, 0x02, 255, {0x0080, 0x0200, 0xfe00, 0xfe00, 0}}},
    {"type2 w6", uni_sec10_record_type2_w6, 6, {0x0007, 0x1111, 0x2222},
     {2, 7, 7, 7, {0x1111, 0, 0x2222, 0, 0}}},
    {"type3 w6", uni_sec10_record_type3_w6, 6, {0xa0b0, 0xffff, 0x3333},
     {3, 0xa0, 0xb0, 0xb0, {0xffff, 0, 0x3333, 0, 0}}},
};

class NativeSec10Test : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        tavun::view::enter(mem);
    }
    void prepare(const std::vector<u16>& operands) {
        mem.put_bytes(kRecord, std::vector<u8>(16, 0x5a));
        mem.put8(kRecord, kCode);
        mem.put16(kRecord + 0x0e, kFifth);
        for (std::size_t i = 0; i < operands.size(); ++i) mem.put16(kOperands + 2 * u32(i), operands[i]);
    }
    void expect_record(const Record& r) const {
        EXPECT_EQ(mem.get8(kRecord), kCode);
        EXPECT_EQ(mem.get8(kRecord + 1), r.kind);
        EXPECT_EQ(mem.get8(kRecord + 2), r.level1);
        EXPECT_EQ(mem.get8(kRecord + 3), r.level2);
        EXPECT_EQ(mem.get8(kRecord + 4), r.level_now);
        EXPECT_EQ(mem.get8(kRecord + 5), 0x5au);
        for (u32 i = 0; i < 5; ++i) EXPECT_EQ(mem.get16(kRecord + 6 + 2 * i), r.words[i]) << i;
    }
    static u32 record_invoke(void* user, u32 target, u32, u32 a0, u32 a1, u32 a2) {
        static_cast<std::vector<std::array<u32, 4>>*>(user)->push_back({target, a0, a1, a2});
        return 7;
    }
};

TEST_F(NativeSec10Test, EachOperationFillsTheRecordWhenApplied) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        prepare(m.operands);
        EXPECT_EQ(m.op(kOperands, kRecord, 0x301), m.length);  // only the low byte counts
        expect_record(m.expected);
    }
}

TEST_F(NativeSec10Test, OtherFlagsOnlyReportTheLength) {
    for (const Member& m : kMembers) {
        for (u32 flag : {0u, 2u, 0x100u}) {
            SCOPED_TRACE(std::string(m.name) + " flag " + std::to_string(flag));
            prepare(m.operands);
            const auto before = mem.snapshot();
            EXPECT_EQ(m.op(kOperands, kRecord, flag), m.length);
            EXPECT_TRUE(mem.diff(before).empty());
        }
    }
    prepare({});
    const auto before = mem.snapshot();
    for (Op op : {uni_sec10_record_nop, uni_descriptor_noop}) EXPECT_EQ(op(kOperands, kRecord, 1), 0u);
    EXPECT_TRUE(mem.diff(before).empty());
}

TEST_F(NativeSec10Test, FurtherNamesOfTheKindZeroOperation) {
    for (Op op : {uni_8c084e96, uni_descriptor_reset}) {
        prepare({});
        EXPECT_EQ(op(kOperands, kRecord, 1), 0u);
        expect_record({0, 255, 255, 255, {0, 0, 0, 0, 0}});
    }
}

TEST_F(NativeSec10Test, InitialiserResetsTheWholeRecord) {
    prepare({});
    uni_8c0854e0(kRecord);
    EXPECT_EQ(mem.get_bytes(kRecord, 16),
              (std::vector<u8>{0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(NativeSec10Test, DispatchPassesTheWordsOfR5AndR7) {
    constexpr u32 kHandler = 0x8c085234;
    for (u32 i = 0; i < 16; ++i) mem.put32(kTable + 4 * i, 0x8c084e7c);
    mem.put32(kTable + 8, kHandler);
    mem.put32(kTable + 12, 0x8c084e96);
    mem.put16(kFrame + 4, 0x9999);  // a third word the frame already held
    std::vector<std::array<u32, 4>> invoked;
    const UniSec4Calls calls{record_invoke, &invoked, nullptr, {0, 0}, nullptr, nullptr, 0};
    const u32 args[5] = {0x12, 0xaaaa5555, 0x6666, 0x10007777, kRecord};
    EXPECT_EQ(uni_8c084e28(args, kFrame, &calls), 0xffffffffu);
    ASSERT_EQ(invoked.size(), 1u);
    EXPECT_EQ(invoked[0], (std::array<u32, 4>{kHandler, kFrame, kRecord, 1}));
    EXPECT_EQ(mem.get16(kFrame + 0), 0x5555u);
    EXPECT_EQ(mem.get16(kFrame + 2), 0x7777u);
    EXPECT_EQ(mem.get16(kFrame + 4), 0x9999u);
    EXPECT_EQ(mem.get16(kFrame + 14), 0x12u);
    // The kind-0 operation runs natively, without the call table.
    prepare({});
    const u32 kind0[5] = {0x23, 0, 0, 0, kRecord};
    EXPECT_EQ(uni_8c084e28(kind0, kFrame, nullptr), 0xffffffffu);
    expect_record({0, 255, 255, 255, {0, 0, 0, 0, 0}});
    EXPECT_EQ(invoked.size(), 1u);
    EXPECT_THROW(uni_8c084e28(args, kFrame, nullptr), std::logic_error);
}

}  // namespace
}  // namespace orvex::gen::test
