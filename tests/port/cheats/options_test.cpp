#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "port/cheats/cheats.h"

namespace tavun {
namespace {

struct Parsed {
    CheatOptions options;
    std::string messages;
};

Parsed parse(const std::string& text) {
    Parsed p;
    testing::internal::CaptureStderr();
    apply_spec(p.options, text);
    p.messages = testing::internal::GetCapturedStderr();
    return p;
}

TEST(CheatSpec, TokensSetTheirOptions) {
    struct Case {
        std::string text;
        CheatOptions want;
        std::string messages;
    };
    auto opts = [](auto fill) {
        CheatOptions o;
        fill(o);
        return o;
    };
    const std::vector<Case> cases = {
        {"health1, super1 # time10, ko\ntime30;dbg1=0x20000000",
         opts([](CheatOptions& o) { o.health1 = o.super1 = 1, o.time = 30, o.dbg[1] = 0x20000000; }), ""},
        {"ko", opts([](CheatOptions& o) { o.ko1 = o.ko2 = 1; }), ""},
        {"ko2\ttag1\rtag2 ; super2,health2", opts([](CheatOptions& o) {
             o.ko2 = o.tag1 = o.tag2 = o.super2 = o.health2 = 1;
         }), ""},
        {"all", opts([](CheatOptions& o) {
             o.health1 = o.health2 = o.super1 = o.super2 = o.tag1 = o.tag2 = 1;
         }), ""},
        {"damage1", opts([](CheatOptions& o) { o.damage1 = 8; }), ""},
        {"damage1x2,damage1x32", opts([](CheatOptions& o) { o.damage1 = 32; }), ""},
        {"damage1x1", {}, "tavun cheats: multiplicador damage1 fuera de 2..32 'damage1x1'\n"},
        {"damage1x33", {}, "tavun cheats: multiplicador damage1 fuera de 2..32 'damage1x33'\n"},
        {"damage1x99999999999999999999",
         {}, "tavun cheats: multiplicador damage1 fuera de 2..32 'damage1x99999999999999999999'\n"},
        {"damage1x", {}, "tavun cheats: token desconocido 'damage1x'\n"},
        {"time98", opts([](CheatOptions& o) { o.time = 98; }), ""},
        {"time99", {}, "tavun cheats: tiempo fuera de 1..98 'time99'\n"},
        {"time0", {}, "tavun cheats: tiempo fuera de 1..98 'time0'\n"},
        {"time", {}, "tavun cheats: token desconocido 'time'\n"},
        {"stage0", opts([](CheatOptions& o) { o.stage = 1; }), ""},
        {"stage8", opts([](CheatOptions& o) { o.stage = 9; }), ""},
        {"stage9", {}, "tavun cheats: token desconocido 'stage9'\n"},
        {"vslimit0", opts([](CheatOptions& o) { o.vslimit = 1; }), ""},
        {"vslimit4", {}, "tavun cheats: token desconocido 'vslimit4'\n"},
        {"vslimit2, vsmode", opts([](CheatOptions& o) { o.vslimit = 5; }), ""},
        {"judge1", opts([](CheatOptions& o) { o.judge = 1; }), ""},
        {"p2win;draw", opts([](CheatOptions& o) { o.judge = 2; }), ""},
        {"unlock,same,timestop,ldm,cpustop", opts([](CheatOptions& o) {
             o.unlock = o.same = o.timestop = o.ldm = o.cpustop = 1;
         }), ""},
        {"dbg0=17,dbg2=017", opts([](CheatOptions& o) { o.dbg[0] = 17, o.dbg[2] = 15; }), ""},
        {"dbg1=zz", {}, ""},
        {"dbg1=", {}, "tavun cheats: token desconocido 'dbg1='\n"},
        {"dbg3=1", {}, "tavun cheats: token desconocido 'dbg3=1'\n"},
        {"Health1, none,,  ", {}, "tavun cheats: token desconocido 'Health1'\n"},
        {"same#and the rest", opts([](CheatOptions& o) { o.same = 1; }), ""},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.text);
        EXPECT_TRUE(p.options == c.want) << c.text << "\n got  " << describe(p.options)
                                         << "\n want " << describe(c.want);
        EXPECT_EQ(p.messages, c.messages) << c.text;
    }
}

TEST(CheatSpec, TokensAddToWhatIsThere) {
    CheatOptions o;
    o.health2 = 1;
    o.damage1 = 4;
    testing::internal::CaptureStderr();
    apply_spec(o, "super1, damage1x40");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(o.health2, 1);
    EXPECT_EQ(o.super1, 1);
    EXPECT_EQ(o.damage1, 4u);
}

TEST(CheatSpec, ActiveTestAndDescription) {
    CheatOptions o;
    EXPECT_FALSE(cheats_active(o));
    o.damage1 = 1;
    EXPECT_FALSE(cheats_active(o));
    o.damage1 = 2;
    EXPECT_TRUE(cheats_active(o));
    CheatOptions d;
    d.dbg[2] = 1;
    EXPECT_TRUE(cheats_active(d));
    CheatOptions filler_only;
    filler_only.filler[1] = 9;
    EXPECT_FALSE(cheats_active(filler_only));
    EXPECT_TRUE(filler_only == CheatOptions{});

    CheatOptions all;
    apply_spec(all, "all,ko1,unlock,p2win,time45,same,ldm,damage1x3,stage2,vslimit1,dbg0=0xab,dbg1=0x1F");
    EXPECT_EQ(describe(all),
              "health=1/1 super=1/1 tag=1/1 ko=1/0 unlock=1 judge=3 time=45 same=1 timestop=0 "
              "ldm=1 cpustop=0 damage1x3 stage=3 vslimit=2 dbg=AB/1F/0");
}

TEST(CheatRuntimeForm, EightyLittleEndianBytes) {
    CheatRuntime r;
    r.options.health2 = 1;
    r.options.ko1 = 1;
    r.options.damage1 = 0x11223344;
    r.options.unlock = 1;
    r.options.judge = 3;
    r.options.time = 0x62;
    r.options.cpustop = 1;
    r.options.stage = 9;
    r.options.vslimit = 5;
    r.options.dbg[0] = 0xa1a2a3a4;
    r.options.dbg[2] = 0xc1c2c3c4;
    r.dbg_owned[1] = 0x20000000;
    r.life_prev[0] = 2;
    r.damage1_point = -1;
    r.damage1_health = 0x0170;
    r.damage1_armed = 1;
    r.cheat_frame = 0x0102030405060708ull;
    const auto b = r.to_bytes();
    const std::vector<std::uint8_t> want = {
        0, 1, 0, 0, 0, 0, 0, 1,  0x44, 0x33, 0x22, 0x11,  1, 0, 0, 0,
        3, 0, 0, 0,  0x62, 0, 0, 0,  0, 0, 0, 1,  9, 0, 0, 0,
        5, 0, 0, 0,  0xa4, 0xa3, 0xa2, 0xa1,  0, 0, 0, 0,  0xc4, 0xc3, 0xc2, 0xc1,
        0, 0, 0, 0,  0, 0, 0, 0x20,  0, 0, 0, 0,  2, 0, 0, 0,
        0xff, 0xff, 0xff, 0xff,  0x70, 0x01, 1, 0,  8, 7, 6, 5, 4, 3, 2, 1,
    };
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.end()), want);

    const CheatRuntime back = CheatRuntime::from_bytes(b.data());
    EXPECT_EQ(back.to_bytes(), b);
    EXPECT_TRUE(back.options == r.options);
    EXPECT_EQ(back.damage1_point, -1);
    EXPECT_EQ(back.cheat_frame, r.cheat_frame);
}

TEST(CheatRuntimeForm, RestoredValuesAreClampedToTheParsersRanges) {
    std::array<std::uint8_t, CheatRuntime::kSize> hostile;
    hostile.fill(0xff);
    set_cheat_runtime(CheatRuntime::from_bytes(hostile.data()));
    const CheatRuntime r = cheat_runtime();
    const CheatOptions& o = r.options;
    EXPECT_EQ(o.health1 + o.health2 + o.super1 + o.super2 + o.tag1 + o.tag2 + o.ko1 + o.ko2, 8);
    EXPECT_EQ(o.unlock + o.same + o.timestop + o.ldm + o.cpustop, 5);
    EXPECT_EQ(o.damage1, 32u);
    EXPECT_EQ(o.judge, 3u);
    EXPECT_EQ(o.time, 98u);
    EXPECT_EQ(o.stage, 9u);
    EXPECT_EQ(o.vslimit, 5u);
    EXPECT_EQ(o.dbg[1], 0xffffffffu);  // any bits are allowed
    EXPECT_EQ(r.life_prev[0], 2);
    EXPECT_EQ(r.damage1_point, -1);  // -1 itself is in range
    EXPECT_EQ(r.damage1_armed, 0);   // nothing to be armed on
    EXPECT_EQ(r.to_bytes()[13], 0);   // filler

    CheatRuntime odd;
    odd.damage1_point = 7;
    odd.damage1_armed = 5;
    odd.life_prev[1] = 200;
    set_cheat_runtime(odd);
    EXPECT_EQ(cheat_runtime().damage1_point, -1);
    EXPECT_EQ(cheat_runtime().damage1_armed, 0);
    EXPECT_EQ(cheat_runtime().life_prev[1], 2);
    set_cheat_runtime(CheatRuntime{});
}

TEST(CheatDamageBoost, Rule) {
    struct Case {
        std::uint16_t before, after;
        std::uint32_t multiplier;
        std::uint16_t result;
    };
    const Case cases[] = {
        {100, 90, 4, 60},   {100, 70, 4, 0},    {100, 90, 1, 90},  {100, 90, 0, 90},
        {113, 90, 4, 90},   {90, 100, 4, 100},  {90, 90, 4, 90},   {112, 111, 32, 80},
        {112, 0, 8, 0},     {112, 100, 0xffffffffu, 0},  // 64-bit product: never wraps
        {2, 1, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(damage_boost_health(c.before, c.after, c.multiplier), c.result)
            << c.before << "->" << c.after << " x" << c.multiplier;
}

}  // namespace
}  // namespace tavun
