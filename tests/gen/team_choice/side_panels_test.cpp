// Side panel task: the pieces of each mode on each side, and the drawing call of every frame.
#include <gtest/gtest.h>

#include "gen/tavun_part_05/side_panels.h"
#include "tests/gen/team_choice/team_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kRecord = 0x8c18fc78;
constexpr u32 kWork = 0x8c200000;
constexpr u32 kDraw = 0x8c0941bc;
constexpr u32 kFrame = 0x8c7f0000 - 4 - 976;

struct Piece {
    s16 x, y, width, src_x, src_y;
    bool operator==(const Piece&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Piece& p) {
    return os << "{" << p.x << "," << p.y << " w " << p.width << " src " << p.src_x << "," << p.src_y << "}";
}

class SidePanels : public TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        stubs.allow(q::kAppend);
        stubs.stub(kSelectTextures, returns(1));
        stubs.stub(kDraw);
        task_with_work(kRecord, kWork);
        mem.record(kWork).half(4, 0xfff0).half(6, 3).real(8, 5.0f);
    }
};

TEST_F(SidePanels, ModesChooseThePieces) {
    struct Case {
        const char* name;
        u8 side, mode;
        std::vector<Piece> pieces;
    };
    const Case cases[] = {
        {"created hidden", 0, 0xff, {}},
        {"mode 6", 1, 6, {}},
        {"side 2", 2, 3, {}},
        {"side 0, mode 0", 0, 0, {{0, 47, 168, 528, 96}}},
        {"side 1, mode 0", 1, 0, {{472, 47, 168, 704, 96}}},
        {"side 0, mode 1", 0, 1, {{0, 120, 120, 528, 128}}},
        {"side 1, mode 2", 1, 2, {{464, 353, 176, 712, 160}}},
        {"side 1, mode 3", 1, 3, {{472, 47, 168, 752, 0}, {520, 120, 120, 672, 32}, {464, 353, 176, 712, 64}}},
        {"side 0, mode 3", 0, 3, {{0, 47, 168, 576, 0}, {0, 120, 120, 544, 32}, {0, 353, 176, 528, 64}}},
        {"side 0, mode 4", 0, 4, {{0, 47, 168, 576, 0}, {0, 353, 176, 528, 64}}},
        {"side 1, mode 5", 1, 5, {{520, 120, 120, 672, 32}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(kWork, c.side);
        mem.put8(kWork + 1, c.mode);
        fill_registers();
        ctx.r[4] = kRecord;
        mem.clear_logs();
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c06c2a4));
        expect_calls({{kSelectTextures, sel::kPickTextureSet},
                      {kDraw, kFrame + 8, u32(c.pieces.size()), 0xfffffff0u, 3u}});
        EXPECT_EQ(stubs.calls.back().fr[0], 5.0f);
        std::vector<Piece> got;
        for (u32 i = 0; i < c.pieces.size(); ++i) {
            const Quad d = quad(kFrame + 8 + 0x60 * i);
            EXPECT_EQ(d.texture, 0);
            EXPECT_EQ(d.height, 24);
            EXPECT_EQ(d.flags, 0);
            EXPECT_EQ(d.tex_width, 1024);
            EXPECT_EQ(d.z, 0.0f);
            got.push_back({d.x, d.y, d.width, d.src_x, d.src_y});
        }
        EXPECT_EQ(got, c.pieces);
        EXPECT_EQ(mem.get32(kFrame + 968), kWork);
        EXPECT_EQ(mem.get32(kFrame + 972), kRecord);
        EXPECT_TRUE(global_stores().empty());
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
