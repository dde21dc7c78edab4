// Sound bank groups and object sets: each group's library calls in order, and the release of a
// set's objects and blocks.
#include <gtest/gtest.h>

#include <string>

#include "gen/tavun_part_09/bank_groups.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kForgetBank = 0x8c01c938, kClearBank = 0x8c01c8ec, kReleaseObject = 0x8c01db56,
              kHeapFree = 0x8c021a08;
constexpr u32 kSet = 0x8c400000;

std::string bank_name(const StubCall& c) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += char(c.r[0] >> (8 * i));
    return s + std::to_string(c.r[1]);
}

class BankGroups : public GuestTest {
protected:
    std::vector<std::string> walk(sh4::GuestFn fn, u32 routine, u32 group) {
        stubs.calls.clear();
        stubs.stub(routine, returns(0x0d000001));  // errors do not stop the walk
        fill_registers();
        ctx.r[4] = group;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        std::vector<std::string> out;
        for (const StubCall& c : stubs.calls) {
            EXPECT_EQ(c.target, routine);
            out.push_back(bank_name(c));
        }
        return out;
    }
};

std::vector<std::string> range(const char* kind, int count) {
    std::vector<std::string> out;
    for (int n = 0; n < count; ++n) out.push_back(kind + std::to_string(n));
    return out;
}

TEST_F(BankGroups, EachGroupWalksItsBanksInOrder) {
    std::vector<std::string> pairs = range("SMDB", 2);
    std::vector<std::string> all = range("SMDB", 2);
    for (int n = 0; n < 16; ++n) {
        for (const char* k : {"SMSB", "SMPB"}) pairs.push_back(k + std::to_string(n));
        for (const char* k : {"SMSB", "SMPB", "SOSB"}) all.push_back(k + std::to_string(n));
    }
    for (const std::string& s : range("SPSR", 8)) all.push_back(s);
    for (const char* s : {"SFOB0", "SFPB0", "SFPW0"}) all.push_back(s);
    struct Case {
        u32 group;
        std::vector<std::string> banks;
    };
    const Case cases[] = {
        {0, range("SMDB", 2)}, {1, range("SMSB", 16)}, {2, range("SMPB", 16)}, {3, range("SOSB", 16)},
        {4, range("SPSR", 8)}, {5, {"SFOB0"}},         {6, {"SFPB0"}},         {7, {"SFPW0"}},
        {8, pairs},            {9, {"SFOB0", "SFPB0", "SFPW0"}},               {10, all},
        {u32(-1), all},
    };
    EXPECT_EQ(pairs.size(), 34u);
    EXPECT_EQ(all.size(), 61u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(walk(fn_8c09f4fc, kForgetBank, c.group), c.banks);
        EXPECT_EQ(walk(fn_8c09f798, kClearBank, c.group), c.banks);
    }
}

TEST_F(BankGroups, ObjectSetReleasesObjectsThenBothBlocks) {
    struct Case {
        const char* what;
        std::vector<u32> objects;
    };
    const Case cases[] = {
        {"some objects", {0x8c500000, 0, 0x8c5000a4, 0, 0, 0, 0, 0x8c500148}},
        {"no objects", {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        stubs.stub(kReleaseObject);
        stubs.stub(kHeapFree);
        mem.put32(kSet + 0, 0x8c600000);
        mem.put32(kSet + 4, 0x8c610000);
        for (u32 i = 0; i < 8; ++i) mem.put32(kSet + 8 + 4 * i, c.objects[i]);
        ctx.r[4] = kSet;
        ASSERT_TRUE(run(fn_8c09fb52));
        std::vector<std::pair<u32, u32>> calls, expected;
        for (const StubCall& call : stubs.calls) calls.push_back({call.target, call.r[0]});
        for (u32 o : c.objects)
            if (o != 0) expected.push_back({kReleaseObject, o});
        expected.push_back({kHeapFree, 0x8c600000});
        expected.push_back({kHeapFree, 0x8c610000});
        EXPECT_EQ(calls, expected);
        for (u32 i = 0; i < 8; ++i) EXPECT_EQ(mem.get32(kSet + 8 + 4 * i), 0u) << i;
    }
}

}  // namespace
}  // namespace orvex::gen::test
