// The camera's view recompute (store order, extents by scale, limits, the 3D view calls), the
// reset on a stage and the two scroll clamps.
#include <cstring>

#include "gen/records/camera.h"
#include "gen/tavun_part_12/camera_view.h"
#include "gen/tavun_part_13/camera_clamps.h"
#include "tests/gen/scene_flow/scene_flow_test.h"

namespace orvex::gen::test {
namespace {

using namespace camera;
using Calls = std::vector<std::pair<u32, u32>>;

constexpr u32 kProjection = 0x8c014750;
constexpr u32 kEye = 0x8c01449c;

u32 bits(float v) {
    u32 b;
    std::memcpy(&b, &v, 4);
    return b;
}

class CameraView : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        mem.put32(kExtentHeight, bits(480.0f));
        mem.put32(kExtentWidth, bits(640.0f));
        mem.put32(kAngleFactor, bits(100.7f));
        mem.put32(kCameraEye + 0, bits(1.5f));
        mem.put32(kCameraEye + 4, bits(-2.0f));
        mem.put32(kCameraEye + 8, bits(400.0f));
        mem.put32(kCameraFov, 45);
        stubs.stub(kProjection);
        StubResult eye;
        eye.action = [this](sh4::Ctx& c, Memory& m) {
            for (u32 i = 0; i < 3; ++i) seen_eye.push_back(m.read32(c.r[4] + 4 * i));
        };
        stubs.stub(kEye, eye);
    }
    void camera(s16 x, s16 y, float scale, s16 dx, s16 dy) {
        mem.put16(kCameraX, u16(x));
        mem.put16(kCameraY, u16(y));
        mem.put32(kCameraScale, bits(scale));
        mem.put16(kCameraOffsetX, u16(dx));
        mem.put16(kCameraOffsetY, u16(dy));
    }
    std::vector<s16> view() const {
        std::vector<s16> out;
        for (u32 a : {kViewTop, kViewBottom, kViewLeft, kViewRight, kViewLimitTop, kViewLimitBottom, kViewLimitLeft,
                      kViewLimitRight})
            out.push_back(s16(mem.get16(a)));
        return out;
    }
    std::vector<u32> seen_eye;
};

TEST_F(CameraView, RecomputeDerivesTheRectangleAndLimits) {
    struct Case {
        const char* what;
        s16 x, y;
        float scale;
        s16 dx, dy;
        std::vector<s16> view;  // top, bottom, left, right, then the four limits
    };
    const Case cases[] = {
        {"scale 1", 443, 224, 1.0f, 0, 0, {224, 704, 443, 1083, 224, 672, 475, 1051}},
        {"offset 8 right", 443, 224, 1.0f, 8, 0, {224, 704, 451, 1091, 224, 672, 483, 1059}},
        {"scale 2", 100, 50, 2.0f, 0, -10, {40, 1000, 100, 1380, 40, 968, 132, 1348}},
        {"fraction truncates toward zero", -700, -600, 1.0009f, 0, 0, {-600, -119, -700, -59, -600, -151, -668, -91}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camera(c.x, c.y, c.scale, c.dx, c.dy);
        mem.clear_logs();
        stubs.calls.clear();
        seen_eye.clear();
        ASSERT_TRUE(run(fn_8c0db580));
        EXPECT_EQ(view(), c.view);
        EXPECT_EQ(mem.get16(kCameraX), u16(c.x));
        std::vector<u32> order;
        for (const StoreRecord& s : global_stores()) order.push_back(s.address);
        EXPECT_EQ(order, (std::vector<u32>{kViewTop, kViewBottom, kViewLeft, kViewRight, kViewLimitTop,
                                           kViewLimitBottom, kViewLimitLeft, kViewLimitRight}));
        EXPECT_EQ(call_order(), (Calls{{kProjection, 0x8c0db62c}, {kEye, 0x8c0db634}}));
        EXPECT_EQ(stubs.calls[0].r[0], 4531u);  // trunc(45 x 100.7)
        EXPECT_EQ(stubs.calls[1].r[0], kStackTop - 16);
        EXPECT_EQ(seen_eye, (std::vector<u32>{bits(1.5f), bits(-2.0f), bits(400.0f)}));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(CameraView, ResetCentresTheStage) {
    stubs.allow(0x8c0db580);
    mem.put16(kStageWidth, 1526);
    mem.put16(kStageHeight, 704);
    mem.put16(kStageCentreX, 763);
    camera(5, 5, 3.0f, 7, 7);
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0db690));
    EXPECT_EQ(s16(mem.get16(kCameraX)), 443);
    EXPECT_EQ(s16(mem.get16(kCameraY)), 224);
    EXPECT_EQ(mem.get32(kCameraScale), bits(1.0f));
    EXPECT_EQ(mem.get16(kCameraOffsetX), 0u);
    EXPECT_EQ(mem.get16(kCameraOffsetY), 0u);
    EXPECT_EQ(view(), (std::vector<s16>{224, 704, 443, 1083, 224, 672, 475, 1051}));
    const std::vector<StoreRecord> stores = global_stores();
    const std::vector<StoreRecord> head(stores.begin(), stores.begin() + 5);
    const u32 s = 0x8c0db690;
    EXPECT_EQ(head, (std::vector<StoreRecord>{{kCameraX, 2, 443, s}, {kCameraY, 2, 224, s},
                                              {kCameraScale, 4, bits(1.0f), s}, {kCameraOffsetX, 2, 0, s},
                                              {kCameraOffsetY, 2, 0, s}}));
}

TEST_F(CameraView, ScrollClamps) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 position, stage;
        u16 size;
        s16 before, after;
        std::size_t stores;
    };
    const Case cases[] = {
        {"x at 0 stays", fn_8c0dbd2c, kCameraX, kStageWidth, 1526, 0, 0, 1},
        {"x below 0", fn_8c0dbd2c, kCameraX, kStageWidth, 1526, -5, 0, 1},
        {"x inside", fn_8c0dbd2c, kCameraX, kStageWidth, 1526, 500, 500, 0},
        {"x past the right edge", fn_8c0dbd2c, kCameraX, kStageWidth, 1526, 900, 886, 1},
        {"narrow stage", fn_8c0dbd2c, kCameraX, kStageWidth, 600, 100, -40, 1},
        {"narrow stage from below 0", fn_8c0dbd2c, kCameraX, kStageWidth, 600, -3, -40, 2},
        {"y below 0", fn_8c0dbd64, kCameraY, kStageHeight, 704, -1, 0, 1},
        {"y past the bottom", fn_8c0dbd64, kCameraY, kStageHeight, 704, 300, 224, 1},
        {"y inside", fn_8c0dbd64, kCameraY, kStageHeight, 704, 223, 223, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(c.stage, c.size);
        mem.put16(c.position, u16(c.before));
        mem.clear_logs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(s16(mem.get16(c.position)), c.after);
        EXPECT_EQ(mem.stores.size(), c.stores);
    }
}

}  // namespace
}  // namespace orvex::gen::test
