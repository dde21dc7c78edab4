#pragma once

// The fixture of the data screen tests: the program image's formats, names and prompt lists
// as stand-ins, and stubs of the board and render routines that record every text drawn (as
// it reads when drawn), every sprite call and every button poll.

#include <string>
#include <vector>

#include "tests/gen/backup/stats_fixture.h"

namespace orvex::gen::test {

struct Drawn {
    std::string text;
    u32 column, row, colour;
    u32 cell_size;
    bool operator==(const Drawn&) const = default;
};

class ScreensTest : public StatsTest {
protected:
    static constexpr u32 kDrawItems = 0x8c0f9398, kDisplayScale = 0x8c0f6548, kBlackout = 0x8c010978;
    static constexpr u32 kButtonPoll = 0x8c0f97b4;
    static constexpr u32 kBeginSprite = 0x8c014888, kAddSegments = 0x8c014878, kEndSprite = 0x8c0148ca;

    void SetUp() override {
        StatsTest::SetUp();
        mem.put_string(0x8c115280, "%d");
        mem.put_string(0x8c115284, "%d/%d/%s");
        mem.put_string(0x8c1152e4, "%s");
        mem.put_string(0x8c1152ac, "%d");
        mem.put_string(0x8c1152b0, "%d");
        mem.put_string(0x8c115260, "%d:%d:%d");
        mem.put_string(0x8c11526c, "%d");
        mem.put_string(0x8c115270, "%s");
        mem.put_string(0x8c115274, "TOTAL");
        mem.put_string(0x8c11527c, "%d");
        const char* days[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
        for (u32 d = 0; d < 7; ++d) mem.put_string(0x8c115290 + 4 * d, days[d]);
        const char* months[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
        for (u32 m = 0; m < 12; ++m) mem.put_string(0x8c1152b4 + 4 * m, months[m]);
        // Fixed lists of one item each, named by their text.
        list(0x8c11510c, 0x8c11514c, "DAILY HEAD");
        list(0x8c115150, 0x8c115190, "MONTH HEAD");
        list(0x8c115194, 0x8c115258, "DCOUNT HEAD");
        list(0x8c1151f4, 0x8c115254, "MCOUNT HEAD");
        list(0x8c1141f4, 0x8c114214, "NEXT");
        list(0x8c114218, 0x8c114238, "LAST");
        mem.put_string(0x8c115308, "%s %d");
        mem.put_string(0x8c115310, "DPLAY");
        mem.put_string(0x8c115320, "MPLAY");
        mem.put_string(0x8c115334, "DCOUNT");
        mem.put_string(0x8c115344, "MCOUNT");
        mem.record(0x8c1325d8).half(0, 8).word(4, 0xffffffff);
        stubs.stub(kDrawItems, act([this](sh4::Ctx& c, Memory&) {
                       for (u32 k = 0; s32(k) < s32(c.r[5]); ++k) {
                           const u32 item = c.r[4] + 16 * k;
                           const u32 cell = mem.get32(item + 8);
                           drawn.push_back({mem.get_string(mem.get32(item + 12), 64), cell >> 16, cell & 0xffff,
                                            mem.get32(item + 4), mem.get16(item)});
                       }
                   }));
        stubs.stub(kDisplayScale, act([this](sh4::Ctx& c, Memory&) { c.r[0] = scale; }));
        stubs.stub(kBlackout);
        stubs.stub(kButtonPoll, act([this](sh4::Ctx& c, Memory&) { c.r[0] = button; }));
        for (u32 a : {kBeginSprite, kAddSegments, kEndSprite}) stubs.stub(a);
    }
    void list(u32 first, u32 count_word, const char* text) {
        const u32 str = 0x8c650000 + 32 * lists_++;
        mem.record(first).half(0, 8).word(4, 0xffffffff).word(8, 0x00010001).word(12, str);
        mem.put_string(str, text);
        mem.put32(count_word, 1);
    }
    std::vector<std::string> texts_at(u32 column) const {
        std::vector<std::string> out;
        for (const Drawn& d : drawn)
            if (d.column == column) out.push_back(d.text);
        return out;
    }
    std::vector<u32> rows_at(u32 column) const {
        std::vector<u32> out;
        for (const Drawn& d : drawn)
            if (d.column == column) out.push_back(d.row);
        return out;
    }
    bool shows(const std::string& text) const {
        for (const Drawn& d : drawn)
            if (d.text == text) return true;
        return false;
    }

    std::vector<Drawn> drawn;
    u32 lists_ = 0;
    u32 scale = 1;
    u32 button = 0;
};

}  // namespace orvex::gen::test
