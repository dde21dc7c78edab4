#include <gtest/gtest.h>

#include "port/wiring/scripted_presses.h"

namespace {

using tavun::ButtonScript;

TEST(ButtonScript, NamesAndAliases) {
    EXPECT_EQ(ButtonScript::bit_for("blowback"), 0x0001);
    EXPECT_EQ(ButtonScript::bit_for("test"), 0x2000);
    EXPECT_EQ(ButtonScript::bit_for("light_kick"), ButtonScript::bit_for("lk"));
    EXPECT_EQ(ButtonScript::bit_for("heavy_punch"), ButtonScript::bit_for("hp"));
    EXPECT_EQ(ButtonScript::bit_for("LP"), 0);
    EXPECT_EQ(ButtonScript::bit_for(""), 0);
}

TEST(ButtonScript, ParseCases) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::uint64_t, std::uint16_t>> presses;
    };
    const Case cases[] = {
        {"lp@100,hp@100", {{100, 0x0004}, {100, 0x0002}}},
        {"coin@0x10", {{16, 0x0800}}},
        {"start@010", {{8, 0x0008}}},            // octal
        {"lp@10@20", {{10, 0x0004}}},            // the frame text stops at the second "@"
        {"LP@10", {}},                           // names are case-sensitive
        {"lp10", {}},                            // no "@"
        {"lp@", {{0, 0x0004}}},                  // no digits reads 0
        {"lp@x5", {{0, 0x0004}}},
        {"", {}},
        {",,up@3,,bogus@4,", {{3, 0x0010}}},
        {"start@50,start@54", {{50, 0x0008}, {54, 0x0008}}},
    };
    for (const Case& c : cases) {
        ButtonScript script;
        script.parse(c.text);
        EXPECT_EQ(script.presses, c.presses) << c.text;
    }
}

TEST(ButtonScript, WordsOverTheEightFrameWindow) {
    ButtonScript script;
    EXPECT_EQ(script.word_at(0), 0xFFFF);
    script.parse("lp@100,hp@100");
    EXPECT_EQ(script.word_at(99), 0xFFFF);
    EXPECT_EQ(script.word_at(100), 0xFFF9);
    EXPECT_EQ(script.word_at(107), 0xFFF9);
    EXPECT_EQ(script.word_at(108), 0xFFFF);

    ButtonScript held;
    held.parse("start@50,start@54");
    for (std::uint64_t f = 50; f <= 61; ++f) EXPECT_EQ(held.word_at(f), 0xFFF7) << f;
    EXPECT_EQ(held.word_at(62), 0xFFFF);

    held.parse("coin@0x10");  // appends
    EXPECT_EQ(held.presses.size(), 3u);
    EXPECT_EQ(held.word_at(23), 0xF7FF);
    EXPECT_EQ(held.word_at(~std::uint64_t{0}), 0xFFFF);
}

}  // namespace
