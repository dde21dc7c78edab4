// The text layer's contents: the replay display with its input history, the message, the
// frame-rate line and the escape prompt, drawn into a layer twice the guest image's size.

#include <lodepng.h>

#include "render/draw.h"
#include "tests/live/live_rig.h"

namespace orvex::test {
namespace {

using LiveLayerTest = LiveRig;

TEST_F(LiveLayerTest, ReplayDisplayGolden) {
    TavunReplayStatus rs;
    rs.playing = true;
    rs.paused = true;
    rs.speed = 1;
    rs.frame = 3725;
    rs.total_frames = 10800;
    rs.out_of_sync = true;
    rs.drift_frame = 3600;
    rs.p1_name = "ANN";
    rs.p2_name = "BOB";
    rs.p1_history = {{0x0010 | 0x0080 | 0x0004 | 0x0008, 12}, {0, 1500}};
    rs.p2_history = {{0x0040 | 0x0080 | 0x0200, 3}};
    live->replay_message = "REPLAY SAVED";
    live->fps_shown = true;
    live->fps = 59.9;
    live->speed = 1.0;
    live->window.escape_enabled = true;

    const std::uint32_t w = 640, h = 480;  // layer for a 320 x 240 guest image
    std::vector<std::uint32_t> layer(w * h, 0);
    std::uint32_t dummy = 0;
    render::begin_layer(nullptr, w, h, 320, 240);
    live->draw_layer_contents(&dummy, 320, 240, false, true, rs, true, false, true);
    const std::uint64_t measured = render::end_layer();
    render::begin_layer(layer.data(), w, h, 320, 240);
    live->draw_layer_contents(layer.data(), 320, 240, false, true, rs, true, false, true);
    EXPECT_EQ(render::end_layer(), measured);  // the measuring pass hashes the same drawing

    const std::string path = std::string(ORVEX_LIVE_GOLDEN_DIR) + "/layer_replay.png";
    std::vector<unsigned char> rgba(layer.size() * 4);
    for (size_t i = 0; i < layer.size(); ++i)
        for (int c = 0; c < 4; ++c) rgba[i * 4 + c] = (layer[i] >> (8 * c)) & 0xff;
    if (std::getenv("ORVEX_UPDATE_GOLDEN")) {
        ASSERT_EQ(lodepng::encode(path, rgba, w, h), 0u);
        FAIL() << "golden image written: " << path;
    }
    std::vector<unsigned char> expected;
    unsigned ew = 0, eh = 0;
    ASSERT_EQ(lodepng::decode(expected, ew, eh, path), 0u);
    EXPECT_TRUE(expected == rgba);
}

}  // namespace
}  // namespace orvex::test
