// Function 0x100 helpers: the function test, condition words, the value and bit-mask writes,
// the definition bytes, the decode table and the query records' life.
#include <gtest/gtest.h>

#include "gen/tavun_part_04/unit_function_100.h"
#include "tests/gen/debug_helpers/unit_stubs.h"

namespace orvex::gen::test {
namespace {

namespace q = uh::query;

constexpr u32 kUnit = 7;
constexpr u32 kEntries = 0x8c340000;
constexpr u32 kBytes = 0x8c341000;
constexpr u32 kOut = 0x8c342000;
constexpr u32 kDescriptor = 0x8c343000, kFrame = 0x8c343100, kFunctionWord = 0x8c343200;
constexpr u32 kRoutine = 0x8c0a0000;
constexpr u32 kRepeatHandler = 0x8c05a612;
constexpr u32 kDecodeFn = 0x8c05a4fc;

u32 record_of(u32 unit) { return q::kRecords + q::kSize * unit; }

class UnitFunction100 : public UnitHelperTest {
protected:
    void SetUp() override {
        UnitHelperTest::SetUp();
        set_function_bits(kUnit, 0x100);
        for (u32 a : {0x8c05a2d8u, 0x8c05a3b2u, 0x8c05a4aeu, kDecodeFn}) stubs.allow(a);
    }
    // A reply of command code `code` with data bytes d0-d3 and function bits `bits`.
    void reply(u32 code, std::vector<u8> data, u32 bits = 0x100) {
        mem.put8(kDescriptor + 4, u8(code));
        mem.put32(kDescriptor + 8, kFrame);
        mem.put_bytes(kFrame + 8, data);
        mem.put32(kFunctionWord, bits);
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
};

TEST_F(UnitFunction100, FunctionTestIsBit8) {
    for (u32 bits : {0x100u, 0x1ffu, 0xffu, 0u, 0x200u}) {
        SCOPED_TRACE(bits);
        set_function_bits(kUnit, bits);
        for (sh4::GuestFn fn : {fn_8c05a2d8, fn_8c058978}) {
            ASSERT_TRUE(call(fn, kUnit));
            EXPECT_EQ(ctx.r[0], (bits >> 8) & 1);
        }
    }
}

TEST_F(UnitFunction100, ConditionWords) {
    struct Case {
        const char* name;
        std::vector<u8> entry;  // b0-b4
        std::vector<u8> word;
    };
    const Case cases[] = {
        {"b2 = 1 doubled", {0x13, 0x01, 1, 3, 9}, {0x31, 0x20, 15, 0}},
        {"no clamp with b1 & 0x88", {0, 0x80, u8(-3), 200, 5}, {0x00, 0x83, 200, 5}},
        {"b2 = -1 doubled", {0x0f, 0x00, u8(-1), 15, 9}, {0xf0, 0x02, 15, 0}},
        {"b2 = 0", {1, 0x08, 0, 14, 7}, {0x10, 0x08, 15, 7}},
        {"b2 = 7 keeps three bits", {2, 0x00, 7, 255, 1}, {0x20, 0x70, 255, 0}},
        {"b2 = -128", {3, 0x89, u8(-128), 16, 4}, {0x31, 0x88, 16, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_bytes(kEntries, c.entry);
        ASSERT_TRUE(call(fn_8c05a3b2, kUnit, kEntries, 1));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(sent, c.word);
    }
    // Several entries, and none.
    for (u32 i = 0; i < 3; ++i) mem.put_bytes(kEntries + 8 * i, {u8(i), 0, 0, 20, 0, 0, 0, 0});
    ASSERT_TRUE(call(fn_8c05a3b2, kUnit, kEntries, 3));
    EXPECT_EQ(sent, (std::vector<u8>{0x00, 0, 20, 0, 0x10, 0, 20, 0, 0x20, 0, 20, 0}));
    const StubCall command = stubs.calls_to(kConditionFn).at(0);
    EXPECT_EQ(command.r[0], kUnit);
    EXPECT_EQ(command.r[1], 0x100u);
    EXPECT_EQ(command.r[3], 3u);
    ASSERT_TRUE(call(fn_8c05a3b2, kUnit, kEntries, 0));
    ASSERT_EQ(stubs.calls_to(kConditionFn).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kConditionFn)[0].r[3], 0u);
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
}

TEST_F(UnitFunction100, SendersAnswerByFunctionAndCommand) {
    mem.put_bytes(kEntries, {1, 0, 0, 20, 0});
    mem.put_bytes(uh::kDefaultCondition, {2, 0, 0, 30, 0});
    struct Sender {
        const char* name;
        sh4::GuestFn fn;
        u32 r5, r6, r7;
        u32 command;
    };
    const Sender senders[] = {
        {"conditions", fn_8c05a3b2, kEntries, 1, 0, kConditionFn},
        {"one condition", fn_8c0589e2, kEntries, 0, 0, kConditionFn},
        {"default condition", fn_8c058a10, 0, 0, 0, kConditionFn},
        {"value", fn_8c05897e, 0x1234, 0, 0, kBlockWriteFn},
        {"bits and bytes", fn_8c05a2fe, kEntries, kBytes, 2, kBlockWriteFn},
    };
    struct Case {
        u32 bits, command, r0;
    };
    const Case cases[] = {{0x100, 0, 0}, {0x100, u32(-5), u32(-1)}, {0x0ff, 0, u32(-2)}};
    for (const Sender& s : senders) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(s.name) + " " + std::to_string(c.bits));
            set_function_bits(kUnit, c.bits);
            command_result = c.command;
            ASSERT_TRUE(call(s.fn, kUnit, s.r5, s.r6, s.r7));
            EXPECT_EQ(ctx.r[0], c.r0);
            EXPECT_EQ(stubs.calls_to(s.command).size(), c.bits == 0x100 ? 1u : 0u);
        }
    }
    set_function_bits(kUnit, 0x100);
    command_result = 0;
    // The one-entry senders test the function twice, then send their entry.
    ASSERT_TRUE(call(fn_8c0589e2, kUnit, kEntries));
    EXPECT_EQ(stubs.calls_to(kPortRecordFn).size(), 2u);
    EXPECT_EQ(sent, (std::vector<u8>{0x10, 0, 20, 0}));
    ASSERT_TRUE(call(fn_8c058a10, kUnit));
    EXPECT_EQ(stubs.calls_to(kPortRecordFn).size(), 2u);
    EXPECT_EQ(sent, (std::vector<u8>{0x20, 0, 30, 0}));
    // A value goes as {0, 2, low byte, 0} in one word.
    ASSERT_TRUE(call(fn_8c05897e, kUnit, 0x1234));
    EXPECT_EQ(sent, (std::vector<u8>{0, 2, 0x34, 0}));
    const StubCall w = stubs.calls_to(kBlockWriteFn).at(0);
    EXPECT_EQ(w.r[1], 0x100u);
    EXPECT_EQ(w.r[2], 0u);
    EXPECT_EQ(w.r[3], 0u);
    EXPECT_EQ(w.stack[0], 0u);
    EXPECT_EQ(w.stack[2], 1u);
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
}

TEST_F(UnitFunction100, BitsAndBytes) {
    struct Case {
        const char* name;
        std::vector<u8> bits;
        std::vector<u8> data;
        std::vector<u8> sent;
    };
    const Case cases[] = {
        {"nothing", {}, {}, {0, 0, 0, 0}},
        {"bits 0, 9, 15", {0, 9, 15}, {0xa1, 0xa2, 0xa3}, {0x82, 0x01, 0xa1, 0xa2, 0xa3, 0, 0, 0}},
        {"bits 16-31 are not sent", {16, 31, 33}, {1, 2, 3}, {0x00, 0x02, 1, 2, 3, 0, 0, 0}},
        {"eighteen bytes", std::vector<u8>(18, 1),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
         {0, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_bytes(kEntries, c.bits);
        mem.put_bytes(kBytes, c.data);
        ASSERT_TRUE(call(fn_8c05a2fe, kUnit, kEntries, kBytes, u32(c.data.size())));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(stubs.calls_to(kBlockWriteFn).at(0).stack[2], (c.data.size() + 5) >> 2);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(UnitFunction100, DefinitionBytes) {
    definition_bytes[0] = 0x1ff;
    definition_bytes[1] = 0x2ee;
    mem.put16(kOut, 0x5555);
    ASSERT_TRUE(call(fn_8c05a4ae, kUnit, kOut));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get_bytes(kOut, 2), (std::vector<u8>{0xff, 0xee}));
    EXPECT_EQ(stubs.calls_to(kDefinition100Fn).at(0).r[1], port_record(kUnit));
    definition_result = u32(-1);
    mem.put16(kOut, 0x5555);
    ASSERT_TRUE(call(fn_8c05a4ae, kUnit, kOut));
    EXPECT_EQ(ctx.r[0], u32(-2));
    EXPECT_EQ(mem.get16(kOut), 0x5555u);
}

TEST_F(UnitFunction100, DecodeTable) {
    struct Case {
        const char* name;
        u32 code, bits;
        std::vector<u8> data;
        u32 r0;
        std::vector<u8> report;
        u32 word;
    };
    const Case cases[] = {
        {"w 15", 8, 0x100, {0x5e, 0x9f, 1, 2}, 0, {3, 2, 1, 0, 0, 1, 0, 0}, 5},
        {"w 0 clamps d2", 8, 0x100, {0xf1, 0xe0, 3, 44}, 0, {0, 1, 1, 1, 1, 0, 15, 44}, 15},
        {"w 0", 8, 0x100, {0, 0x00, 20, 44}, 0, {0, 0, 0, 0, 0, 0, 20, 44}, 0},
        {"w 1 twice d2", 8, 0x100, {0, 0x01, 200, 44}, 0, {0, 0, 0, 0, 0, 0, 200, 200}, 0},
        {"w 1 clamped", 8, 0x100, {0, 0x01, 2, 44}, 0, {0, 0, 0, 0, 0, 0, 15, 2}, 0},
        {"other w", 8, 0x100, {0, 0x07, 2, 44}, 0, {0, 0, 0, 0, 0, 0, 255, 255}, 0},
        {"other code", 7, 0x100, {0, 0, 0, 0}, u32(-2), {}, 0},
        {"no function bit", 8, 0x0ff, {0, 0, 0, 0}, u32(-2), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reply(c.code, c.data, c.bits);
        for (u32 i = 0; i < 8; ++i) mem.put8(kOut + i, 0xcc);
        mem.put32(kOut + 8, 0xcccccccc);
        for (bool with_word : {true, false}) {
            fill_registers();
            ctx.r[6] = kDescriptor;
            ctx.r[7] = kFunctionWord;
            mem.put32(ctx.r[15], kOut);
            mem.put32(ctx.r[15] + 4, with_word ? kOut + 8 : 0);
            mem.clear_logs();
            ASSERT_TRUE(run(fn_8c05a4fc));
            EXPECT_EQ(ctx.r[0], c.r0);
            if (c.r0 != 0) {
                EXPECT_TRUE(mem.stores.empty());
                continue;
            }
            EXPECT_EQ(mem.get_bytes(kOut, 8), c.report);
            EXPECT_EQ(mem.get32(kOut + 8), c.word);
            EXPECT_EQ(mem.stores.size(), with_word ? 9u : 8u);
        }
    }
}

TEST_F(UnitFunction100, StartQuery) {
    const u32 rec = record_of(kUnit);
    // Busy: -1, the record untouched.
    mem.record(rec).word(q::kBusy, 1).word(q::kArgument, 0x77);
    ASSERT_TRUE(call(fn_8c05a680, kUnit, kRoutine, 0x1234));
    EXPECT_EQ(ctx.r[0], u32(-1));
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_EQ(mem.get32(rec + q::kArgument), 0x77u);
    // Started: the record filled in order, the definition bytes read, query 1 queued.
    mem.put32(rec + q::kBusy, 0);
    definition_bytes[0] = 4;
    definition_bytes[1] = 9;
    ASSERT_TRUE(call(fn_8c05a680, kUnit, kRoutine, 0x1234));
    EXPECT_EQ(ctx.r[0], 0u);
    const std::vector<u32> order = {rec + 0, rec + 4, rec + 8, rec + 12, rec + 16, rec + 20};
    std::vector<u32> stored;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= rec && s.address < rec + 24) stored.push_back(s.address);
    EXPECT_EQ(stored, order);
    EXPECT_EQ(mem.get32(rec + q::kBusy), 1u);
    EXPECT_EQ(mem.get32(rec + q::kRepeatRoutine), kRoutine);
    EXPECT_EQ(mem.get32(rec + q::kArgument), 0x1234u);
    EXPECT_EQ(mem.get32(rec + q::kQueryNumber), 1u);
    EXPECT_EQ(mem.get8(rec + q::kQueryCount), 4u);
    EXPECT_EQ(mem.get8(rec + q::kSecondByte), 9u);
    const StubCall query = stubs.calls_to(kQueryFn).at(0);
    EXPECT_EQ(query.r[0], kUnit);
    EXPECT_EQ(query.r[1], 0x100u);
    EXPECT_EQ(query.r[2], 1u);
    EXPECT_EQ(query.r[3], kRepeatHandler);
    // A refused command frees the record; a missing definition keeps it busy.
    mem.put32(rec + q::kBusy, 0);
    stubs.stub(kQueryFn, returns(u32(-2)));
    ASSERT_TRUE(call(fn_8c05a680, kUnit, kRoutine, 0));
    EXPECT_EQ(ctx.r[0], u32(-1));
    EXPECT_EQ(mem.get32(rec + q::kBusy), 0u);
    definition_result = u32(-1);
    ASSERT_TRUE(call(fn_8c05a680, kUnit, kRoutine, 0));
    EXPECT_EQ(ctx.r[0], u32(-2));
    EXPECT_EQ(mem.get32(rec + q::kBusy), 1u);
    EXPECT_TRUE(stubs.calls_to(kQueryFn).empty());
}

TEST_F(UnitFunction100, RepeatHandlerQueriesUntilTheCount) {
    const u32 rec = record_of(kUnit);
    struct Case {
        const char* name;
        u32 routine;
        u32 code;
        u32 number, count;
        u32 r12;  // on entry
        bool queued;
    };
    const Case cases[] = {
        {"next query", kRoutine, 8, 1, 3, 5, true},
        {"count reached", kRoutine, 8, 3, 3, 0, false},
        {"bad reply", kRoutine, 9, 1, 3, 0, false},
        {"no routine, r12 0", 0, 8, 1, 3, 0, true},
        {"no routine, r12 set", 0, 8, 1, 3, 1, false},
    };
    stubs.stub(kRoutine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reply(c.code, {0x10, 0x0f, 0, 0});
        mem.record(rec)
            .word(q::kBusy, 1)
            .word(q::kArgument, 0xa5)
            .word(q::kRepeatRoutine, c.routine)
            .word(q::kQueryNumber, c.number)
            .byte(q::kQueryCount, u8(c.count));
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kUnit;
        ctx.r[6] = kDescriptor;
        ctx.r[7] = kFunctionWord;
        ctx.r[12] = c.r12;
        const sh4::Ctx start = regs();
        ASSERT_TRUE(run(fn_8c05a612));
        EXPECT_EQ(mem.get32(rec + q::kBusy), 0u);
        EXPECT_EQ(mem.get32(rec + q::kQueryNumber), c.queued ? c.number + 1 : c.number);
        const std::vector<StubCall> queries = stubs.calls_to(kQueryFn);
        ASSERT_EQ(queries.size(), c.queued ? 1u : 0u);
        if (c.queued) {
            EXPECT_EQ(queries[0].r[2], c.number + 1);
            EXPECT_EQ(queries[0].r[3], kRepeatHandler);
        }
        const std::vector<StubCall> routine = stubs.calls_to(kRoutine);
        ASSERT_EQ(routine.size(), c.routine ? 1u : 0u);
        if (c.routine) {
            if (c.code == 8) {
                EXPECT_EQ(routine[0].r[0], 1u);  // the report word, d0 >> 4
            }
            EXPECT_EQ(routine[0].r[1], c.code == 8 ? 0u : u32(-2));
            EXPECT_EQ(routine[0].r[2], routine[0].stack[0]);  // the report the decode filled
            EXPECT_EQ(routine[0].r[3], 0xa5u);
        }
        expect_kept(start, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(UnitFunction100, ReplyHandlerDecodesIntoTheRecordsReport) {
    const u32 rec = record_of(kUnit);
    reply(8, {0x0c, 0x80, 0, 0});
    mem.record(rec).word(q::kReport, kOut).word(q::kArgument, 0x66).word(q::kRoutine, 0);
    fill_registers();
    ctx.r[4] = kUnit;
    ctx.r[6] = kDescriptor;
    ctx.r[7] = kFunctionWord;
    ASSERT_TRUE(run(fn_8c05a5de));
    EXPECT_TRUE(stubs.calls.empty());
    stubs.stub(kRoutine, returns(0x99));
    mem.put32(rec + q::kRoutine, kRoutine);
    fill_registers();
    ctx.r[4] = kUnit;
    ctx.r[6] = kDescriptor;
    ctx.r[7] = kFunctionWord;
    const sh4::Ctx start = regs();
    ASSERT_TRUE(run(fn_8c05a5de));
    EXPECT_EQ(mem.get_bytes(kOut, 8), (std::vector<u8>{3, 0, 1, 0, 0, 0, 15, 0}));
    const std::vector<StubCall> routine = stubs.calls_to(kRoutine);
    ASSERT_EQ(routine.size(), 1u);
    EXPECT_EQ(routine[0].r[0], 0u);
    EXPECT_EQ(routine[0].r[1], 0x66u);
    EXPECT_EQ(ctx.r[0], 0x99u);
    EXPECT_EQ(ctx.r[15], start.r[15]);
    EXPECT_EQ(ctx.r[14], start.r[14]);
}

}  // namespace
}  // namespace orvex::gen::test
