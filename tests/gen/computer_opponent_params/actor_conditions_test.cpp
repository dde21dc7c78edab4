// The actor condition routines: six state conditions mirrored in cpu_flags, and the bit-8
// condition member with its negated form.
#include "gen/tavun_part_13/cpu_actor_conditions.h"

#include "tests/gen/computer_opponent/cpu_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

class ActorConditions : public CpuTest {
protected:
    u32 ask(sh4::GuestFn fn, u32 code) {
        reset_run();
        ctx.r[4] = code;
        ctx.r[5] = kFighter;
        EXPECT_TRUE(run(fn));
        EXPECT_EQ(words_below_stack(2), (std::vector<u32>{code, kFighter}));
        EXPECT_TRUE(targets().empty());
        return ctx.r[0];
    }
};

TEST_F(ActorConditions, StateConditions) {
    struct Case {
        const char* what;
        u32 code, f490;
        u8 b281, b282;
        u32 word1c;
        bool holds;
    };
    const Case cases[] = {
        {"0: bit 0x2000 set", 0, 0x2000, 0, 0, 0, true},
        {"0: bit 0x2000 clear", 0, 0x2, 0, 0, 0, false},
        {"1: bit 0x2 clear", 1, 0x2000, 0, 0, 0, true},
        {"1: bit 0x2 set", 1, 0x2, 0, 0, 0, false},
        {"2: +0x282 non-zero", 2, 0, 0, 0x80, 0, true},
        {"2: +0x282 zero", 2, 0, 0xff, 0, 0, false},
        {"3: bit 0x10 of +0x281", 3, 0, 0x10, 0, 0, true},
        {"3: other bits of +0x281", 3, 0, 0xef, 0, 0, false},
        {"4: +0x1c negative", 4, 0, 0, 0, 0x80000000, true},
        {"4: +0x1c positive", 4, 0, 0, 0, 0x7fffffff, false},
        {"5: bit 0x2000 clear", 5, 0x2, 0, 0, 0, true},
        {"5: bit 0x2000 set", 5, 0x2000, 0, 0, 0, false},
        {"6 never holds", 6, 0xffffffff, 0xff, 0xff, 0xffffffff, false},
        {"negative never holds", 0xffffffff, 0xffffffff, 0xff, 0xff, 0xffffffff, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kFighter + actor::kStateFlags490, c.f490);
        mem.put8(kFighter + actor::kFlags281, c.b281);
        mem.put8(kFighter + actor::kClassMask282, c.b282);
        mem.put32(kFighter + actor::kVelocityY, c.word1c);
        for (u32 before : {0x00000000u, 0xffffffffu}) {
            mem.put32(kFighter + kFlags, before);
            EXPECT_EQ(ask(fn_8c0e6d26, c.code), c.holds ? 1u : 0u);
            const u32 after = c.holds ? before | 0x100 : before & ~0x100u;
            EXPECT_EQ(effects(), std::vector<StoreRecord>{store(kFighter + kFlags, 4, after, 0x8c0e6d26)});
        }
    }
}

TEST_F(ActorConditions, Bit8Member) {
    struct Case {
        u32 code;
        bool bit_set;
        u32 r0;
        bool stored, mark;
    };
    const Case cases[] = {
        {0, true, 1, true, false}, {0, false, 0, true, true}, {1, true, 0, true, true},
        {1, false, 0, true, false}, {7, true, 7, false, false}, {0xffffffff, false, 0xffffffff, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code << (c.bit_set ? " set" : " clear"));
        mem.put32(kFighter + kFlags, c.bit_set ? 0x20000 : 0);
        for (u16 before : {u16(0x0000), u16(0xffff)}) {
            mem.put16(kFighter + kFlags234, before);
            EXPECT_EQ(ask(fn_8c0e6e50, c.code), c.r0);
            std::vector<StoreRecord> expected;
            if (c.stored) {
                const u16 after = c.mark ? before | 0x100 : before & 0xfeff;
                expected.push_back(store(kFighter + kFlags234, 2, after, 0x8c0e6e50));
            }
            EXPECT_EQ(effects(), expected);
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
