// Exit steps: the fade phase of a skipped program (2 per frame, held at the clamp until the
// stream reports done), the one leave while the selector reads 0, and the hand-over forms once
// it reads 5; the name-entry scene's entry and exit.
#include <gtest/gtest.h>

#include "gen/tavun_part_13/scene_programs.h"
#include "gen/tavun_part_14/scene_programs.h"
#include "tests/gen/scene_programs/scene_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kSkip = sp::kResourceSkipByte;

enum class Form { restore, restore_triangle, progression };

struct Exit {
    const char* name;
    sh4::GuestFn fn;
    u32 row, end;
    Form form;
    u32 fade_word;  // 0: plain
    u32 fade;       // the fade draw
    bool triangle_first;
};
const Exit kExits[] = {
    {"scene 0x100", fn_8c0e98ec, 0x8c0e98ec, 0x8c0e994c, Form::restore_triangle, 0, 0, false},
    {"rank 12", fn_8c0e9a6c, 0x8c0e9a6c, 0x8c0e9b0c, Form::restore, 0x8c131e6c, kFadeBlack, false},
    {"rank 13", fn_8c0e9c34, 0x8c0e9c34, 0x8c0e9cd4, Form::restore, 0x8c131e70, kFadeBlack, false},
    {"rank 14", fn_8c0e9dec, 0x8c0e9dec, 0x8c0e9e9c, Form::progression, 0x8c131e74, kFadeBlack, false},
    {"rank 15", fn_8c0e9fc8, 0x8c0e9fc8, 0x8c0ea068, Form::restore, 0x8c131e78, kFadeWhite, false},
    {"scene 0x200", fn_8c0ea1d0, 0x8c0ea1d0, 0x8c0ea218, Form::restore, 0, 0, false},
    {"start screen", fn_8c0ea364, 0x8c0ea364, 0x8c0ea3ac, Form::restore, 0, 0, false},
    {"scene 4", fn_8c0ea498, 0x8c0ea498, 0x8c0ea4f0, Form::restore, 0, 0, true},
    {"rank 10", fn_8c0ea618, 0x8c0ea618, 0x8c0ea6b8, Form::restore, 0x8c131e7c, kFadeWhite, false},
    {"rank 11", fn_8c0ea7e0, 0x8c0ea7e0, 0x8c0ea880, Form::restore, 0x8c131e80, kFadeBlack, false},
    {"rank 16", fn_8c0ea98c, 0x8c0ea98c, 0x8c0ea9e4, Form::progression, 0, 0, false},
    {"start-up", fn_8c0eab1c, 0x8c0eab1c, 0x8c0eab7c, Form::restore_triangle, 0, 0, false},
    {"scene 8", fn_8c0eaccc, 0x8c0eaccc, 0x8c0ead2c, Form::restore_triangle, 0, 0, false},
};

std::vector<Call> hand_over(Form form) {
    switch (form) {
    case Form::restore: return {to(kRestore, sp::kTask)};
    case Form::restore_triangle: return {to(kRestore, sp::kTask), to(kTriangle, 0)};
    case Form::progression: return {to(kTaskReset), to(kSetHandler, 0x8c0cdb98)};
    }
    return {};
}

class Exits : public SceneFixture {};

// Without a skip every exit only checks the selector: it leaves while it reads 0 (and reads it
// again after the leave), waits while it reads 1-4 and hands over at 5.
TEST_F(Exits, LeaveOnceThenHandOverAt5) {
    for (const Exit& e : kExits) {
        for (u32 selector : {0u, 1u, 4u, 5u, 0x105u}) {
            SCOPED_TRACE(testing::Message() << e.name << " selector " << selector);
            mem.put8(kSkip, 0);
            if (e.fade_word) mem.put32(e.fade_word, 40);
            selector_reads(selector);
            ASSERT_TRUE(step(e.fn));
            std::vector<Call> calls;
            if (e.triangle_first) calls.push_back(to(kTriangle, 0));
            calls.push_back(to(kSelectorRead));
            if ((selector & 0xff) == 0) calls.push_back(to(kLeave));
            calls.push_back(to(kSelectorRead));
            if ((selector & 0xff) == 5)
                for (Call c : hand_over(e.form)) calls.push_back(c);
            expect_calls(calls);
            std::vector<std::pair<u32, u64>> stores;
            if (e.fade_word) stores = {{e.fade_word, 0}, {kSkip, 0}};
            EXPECT_EQ(data_stores(), stores);
            expect_sites_in(e.row, e.end);
        }
    }
}

// A skipped program fades while the stream fade goes on; the word rises by 2 up to 256 and the
// draw gets it unclamped; in the frame the stream reports done the exit clears the word and
// the skip byte and goes on to the leave.
TEST_F(Exits, FadePhaseOfASkippedProgram) {
    struct Case {
        s32 word;
        u32 stream_done;
        bool draws;
        u32 alpha;  // passed to the fade draw
        u32 left;   // the word afterwards
    } cases[] = {{0, 0, true, 2, 2},           {253, 0, true, 255, 255},
                 {254, 0, true, 256, 256},     {256, 0, true, 256, 256},
                 {-8, 0, true, u32(-6), u32(-6)}, {100, 1, false, 0, 0}};
    for (const Exit& e : kExits) {
        if (!e.fade_word) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << e.name << " word " << c.word);
            mem.put8(kSkip, 1);
            mem.put32(e.fade_word, u32(c.word));
            stubs.stub(kStreamFade, returns(c.stream_done));
            selector_reads(0);
            ASSERT_TRUE(step(e.fn));
            if (c.draws) {
                expect_calls({to(kStreamFade), to(e.fade, c.alpha)});
                EXPECT_EQ(mem.get8(kSkip), 1);
            } else {
                expect_calls({to(kStreamFade), to(kSelectorRead), to(kLeave), to(kSelectorRead)});
                EXPECT_EQ(mem.get8(kSkip), 0);
            }
            EXPECT_EQ(mem.get32(e.fade_word), c.left);
            expect_sites_in(e.row, e.end);
        }
    }
}

// The plain exits never read the skip byte and never fade.
TEST_F(Exits, PlainExitsIgnoreTheSkipByte) {
    for (const Exit& e : kExits) {
        if (e.fade_word) continue;
        SCOPED_TRACE(e.name);
        mem.put8(kSkip, 1);
        selector_reads(3);
        ASSERT_TRUE(step(e.fn));
        EXPECT_TRUE(stubs.calls_to(kStreamFade).empty());
        EXPECT_EQ(mem.get8(kSkip), 1);
        EXPECT_TRUE(data_stores().empty());
    }
}

TEST_F(Exits, NameEntrySceneEntryAndExit) {
    ASSERT_TRUE(step(fn_8c0ead2c));
    expect_calls({to(kSetScene, 0x30c), to(kPlayerResets), to(kTaskReset), to(kStopSounds),
                  to(kTriangle, 0), to(kNameSuccessor, 0x8c0cdb98), to(kNameEntrySetUp),
                  to(kSetHandler, 0x8c0ead9c)});
    EXPECT_TRUE(data_stores().empty());
    expect_sites_in(0x8c0ead2c, 0x8c0ead9c);

    for (u16 side : {u16(0x0003), u16(0xffff), u16(0x0100)}) {
        SCOPED_TRACE(side);
        mem.put16(0x8c27ca8a, side);
        mem.put8(0x8c27caa4, 0);
        ASSERT_TRUE(step(fn_8c0eae04));
        expect_calls({to(kTaskReset), to(kStopSounds), to(kRestore, sp::kTask)});
        EXPECT_EQ(data_stores(), (std::vector<std::pair<u32, u64>>{
                                     {0x8c27caa4, 0xff}, {0x8c27ca8a, u16(side & 0xfffc)}}));
        expect_sites_in(0x8c0eae04, 0x8c0eae3e);
    }
}

}  // namespace
}  // namespace orvex::gen::test
