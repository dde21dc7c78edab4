// Texture cache: keys, change tracking of video memory and palette, recycling, release of objects
// only once submitted work is done, pooling switch and descriptor pool exhaustion.

#include "tests/render/vk/vk_harness.h"

namespace orvex::render::vk::test {
namespace {

class TextureCacheTest : public VulkanTest {};

using Look = ListBuilder::Look;

// An 8 x 8 ARGB1555 texture in scan order filled with one texel value.
u32 fill_texture(std::vector<u8>& vram, u32 address, u16 texel) {
    for (u32 i = 0; i < 64; ++i) {
        vram[address + 2 * i] = u8(texel);
        vram[address + 2 * i + 1] = u8(texel >> 8);
    }
    return address / 8 | 1u << 26;
}

Frame textured_quads(std::initializer_list<std::pair<u32, u32>> tcw_tsp, float uv_max = 1.0f) {
    ListBuilder b;
    float x = 0;
    for (auto [tcw, tsp] : tcw_tsp) {
        Look look;
        look.textured = true;
        look.tcw = tcw;
        look.tsp.filter = tsp >> 13 & 3;
        look.tsp.u_size = tsp >> 3 & 7;
        look.tsp.v_size = tsp & 7;
        look.tsp.clamp_uv = tsp >> 15 & 3;
        b.rect(kListOpaque, look, x, 0, x + 100, 100, 1.0f, argb(255, 255, 255, 255), 0, 0, 0, uv_max, uv_max);
        x += 120;
    }
    b.end_list();
    return b.frame();
}

TEST_F(TextureCacheTest, KeysSeparateTilingButShareFilterAndClampBits) {
    Harness h;
    ASSERT_TRUE(h.start());
    u32 tcw = fill_texture(h.vram, 0x8000, 0xfc00);
    auto& cache = h.renderer.textures;
    h.render(textured_quads({{tcw, 0}, {tcw, 1u << 13}, {tcw, 3u << 15}}));
    EXPECT_EQ(cache.entries.size(), 1u);
    EXPECT_EQ(cache.decoded, 1u);
    h.render(textured_quads({{tcw, 0}}, 3.0f));  // the same texture, tiling
    EXPECT_EQ(cache.entries.size(), 2u);
    EXPECT_TRUE(cache.entries.count(TextureCache::key_of(tcw, 0, true)));
    EXPECT_TRUE(cache.entries.count(TextureCache::key_of(tcw, 0, false)));
    // One frame using it both ways gets one request, with the repeating sampler.
    Frame both = textured_quads({{tcw, 0}});
    Frame tiled = textured_quads({{tcw, 0}}, 3.0f);
    for (auto& p : tiled.polygons[kListOpaque]) p.first_vertex += u32(both.vertices.size());
    both.vertices.insert(both.vertices.end(), tiled.vertices.begin(), tiled.vertices.end());
    both.polygons[kListOpaque].push_back(tiled.polygons[kListOpaque][0]);
    const u32 hits = cache.hits;
    h.render(both);
    EXPECT_EQ(cache.hits, hits + 1);
}

TEST_F(TextureCacheTest, GuestWritesInvalidateOnlyTexturesWhoseBytesChanged) {
    Harness h;
    ASSERT_TRUE(h.start());
    u32 tcw = fill_texture(h.vram, 0x8000, 0xfc00);  // red; the texture is 128 bytes
    auto& cache = h.renderer.textures;
    Frame frame = textured_quads({{tcw, 0}});
    std::vector<u32> px = h.render(frame);
    EXPECT_EQ(h.at(px, 10, 10), 0xff0000ffu);

    h.vram[0x8000 + 200] ^= 0xff;  // same page, outside the texture
    h.render(frame);
    EXPECT_EQ(cache.vram_refreshes, 0u);
    h.vram[0x8000 + 2] = 0x00;  // the same bytes again
    h.vram[0x8000 + 3] = 0xfc;
    h.render(frame);
    EXPECT_EQ(cache.vram_refreshes, 0u);

    fill_texture(h.vram, 0x8000, 0x83e0);  // green
    px = h.render(frame);
    EXPECT_EQ(cache.vram_refreshes, 1u);
    EXPECT_EQ(cache.refreshed, 1u);
    EXPECT_EQ(h.at(px, 10, 10), 0xff00ff00u);
}

TEST_F(TextureCacheTest, PaletteChangesInvalidatePalettedTexturesOnly) {
    Harness h;
    ASSERT_TRUE(h.start());
    // 8 x 8 PAL8 and PAL4 (twiddled, every texel index 3) and a 16-bit texture.
    for (u32 i = 0; i < 64; ++i) h.vram[0x9000 + i] = 3;
    for (u32 i = 0; i < 32; ++i) h.vram[0xb000 + i] = 0x33;
    const u32 pal8_tcw = 0x9000 / 8 | 6u << 27;
    const u32 pal4_tcw = 0xb000 / 8 | 5u << 27;
    const u32 plain_tcw = fill_texture(h.vram, 0xa000, 0xfc00);
    h.palette_words[3] = 0xff0000ff;  // ARGB8888 blue
    auto& cache = h.renderer.textures;
    EXPECT_TRUE(cache.set_palette(h.palette_words, PaletteFormat::argb8888));
    const Frame frame = textured_quads({{pal8_tcw, 0}, {plain_tcw, 0}, {pal4_tcw, 0}});
    std::vector<u32> px = h.render(frame);
    EXPECT_EQ(h.at(px, 10, 10), 0xffff0000u);
    EXPECT_EQ(h.at(px, 70, 10), 0xffff0000u);
    EXPECT_FALSE(cache.set_palette(h.palette_words, PaletteFormat::argb8888));
    h.palette_words[700] = 0xffffffff;  // another row still invalidates every paletted texture
    EXPECT_TRUE(cache.set_palette(h.palette_words, PaletteFormat::argb8888));
    EXPECT_TRUE(cache.entries.at(TextureCache::key_of(pal8_tcw, 0, false)).stale);
    EXPECT_TRUE(cache.entries.at(TextureCache::key_of(pal4_tcw, 0, false)).stale);
    EXPECT_FALSE(cache.entries.at(TextureCache::key_of(plain_tcw, 0, false)).stale);
    h.palette_words[3] = 0xffffff00;  // yellow
    cache.set_palette(h.palette_words, PaletteFormat::argb8888);
    px = h.render(frame);
    EXPECT_EQ(h.at(px, 10, 10), 0xff00ffffu);
    EXPECT_EQ(h.at(px, 70, 10), 0xff00ffffu);
    EXPECT_FALSE(cache.set_palette(nullptr, PaletteFormat::argb8888));
}

TEST_F(TextureCacheTest, RangeInvalidationAndRecyclingOfAStaleEntry) {
    Harness h;
    ASSERT_TRUE(h.start());
    const u32 a = fill_texture(h.vram, 0x8000, 0xfc00);
    const u32 b = fill_texture(h.vram, 0xc000, 0x801f);
    auto& cache = h.renderer.textures;
    h.render(textured_quads({{a, 0}}));
    EXPECT_EQ(cache.invalidate_range(0x9000, 0x9000), 0u);
    EXPECT_EQ(cache.invalidate_range(0x9000, 0xa000), 0u);
    EXPECT_EQ(cache.invalidate_range(0x8000 + 127, 0x9000), 1u);
    EXPECT_EQ(cache.overwritten, 1u);
    // A new key of the same size takes over the stale entry's image.
    std::vector<u32> px = h.render(textured_quads({{b, 0}}));
    EXPECT_EQ(cache.recycled, 1u);
    EXPECT_EQ(cache.entries.size(), 1u);
    EXPECT_EQ(h.at(px, 10, 10), 0xffff0000u);
}

TEST_F(TextureCacheTest, ObjectsFreedWhileAFrameRunsAreReleasedAfterIt) {
    Harness h;
    ASSERT_TRUE(h.start());
    const u32 a = fill_texture(h.vram, 0x8000, 0xfc00);
    auto& cache = h.renderer.textures;
    Frame frame = textured_quads({{a, 0}});
    ASSERT_TRUE(h.offscreen.render(h.renderer, frame, h.geometry));  // in flight
    cache.invalidate();
    EXPECT_TRUE(cache.entries.empty());
    EXPECT_EQ(cache.retired_count(), 1u);  // kept alive for the running frame
    ASSERT_TRUE(h.offscreen.render(h.renderer, frame, h.geometry));
    EXPECT_EQ(cache.retired_count(), 0u);
    ASSERT_TRUE(h.offscreen.finish());
}

TEST_F(TextureCacheTest, VertexBufferGrownDuringAFrameKeepsTheOldOneUntilItEnds) {
    ScopedEnv peel("TAVUN_TRANSLUCENT_PEEL", "2");
    ScopedEnv split("TAVUN_TRANSLUCENT_SPLIT", "8");
    Harness h;
    ASSERT_TRUE(h.start());
    ListBuilder b;
    b.rect(kListOpaque, {}, 0, 0, 640, 480, 0.1f, argb(255, 0, 0, 0));
    b.end_list();
    Look t;
    t.tsp.src = 4;
    t.tsp.dst = 5;
    t.tsp.use_alpha = true;
    b.rect(kListTranslucent, t, 100, 100, 300, 300, 1.0f, argb(128, 255, 0, 0));
    b.end_list();
    Frame frame = b.frame();
    // The opaque pass needs room for 8 vertices, the peeling passes for 8 + 256.
    ASSERT_TRUE(h.offscreen.render(h.renderer, frame, h.geometry));
    EXPECT_EQ(h.renderer.retired_vertex_buffers(), 1u);
    ASSERT_TRUE(h.offscreen.render(h.renderer, frame, h.geometry));
    EXPECT_EQ(h.renderer.retired_vertex_buffers(), 0u);
    const u32* px = h.offscreen.pixels();
    ASSERT_NE(px, nullptr);
    EXPECT_LE(channel_distance(px[50 * 160 + 50], rgba(128 / 255.0f, 0, 0, 0.75f)), 2u);
}

TEST_F(TextureCacheTest, PoolingOffGivesEveryImageItsOwnMemory) {
    ScopedEnv pool("TAVUN_TEXTURE_POOL", "0");
    Harness h;
    ASSERT_TRUE(h.start());
    const u32 a = fill_texture(h.vram, 0x8000, 0xfc00);
    const u32 b = fill_texture(h.vram, 0xc000, 0x801f);
    auto& cache = h.renderer.textures;
    h.render(textured_quads({{a, 0}, {b, 0}}));
    EXPECT_FALSE(cache.pooling);
    EXPECT_EQ(cache.pooled_images, 0u);
    EXPECT_EQ(cache.ring_uploads + cache.direct_uploads, 0u);
    EXPECT_EQ(cache.driver_allocations, 3u);  // two textures and the fallback
    EXPECT_TRUE(cache.blocks.empty());
}

TEST_F(TextureCacheTest, PooledImagesShareBlocksAndFreedRangesMerge) {
    Harness h;
    ASSERT_TRUE(h.start());
    const u32 a = fill_texture(h.vram, 0x8000, 0xfc00);
    const u32 b = fill_texture(h.vram, 0xc000, 0x801f);
    auto& cache = h.renderer.textures;
    h.render(textured_quads({{a, 0}, {b, 0}}));
    EXPECT_EQ(cache.pooled_images, 3u);
    EXPECT_EQ(cache.blocks.size(), 1u);
    EXPECT_EQ(cache.ring_uploads, 3u);
    ASSERT_TRUE(h.offscreen.finish());
    cache.invalidate();
    h.render(Frame{});  // releases what the invalidation retired
    // Only the fallback's range stays taken: the free list is one merged range after it.
    ASSERT_EQ(cache.blocks[0].free.size(), 1u);
    EXPECT_EQ(cache.blocks[0].free[0].first + cache.blocks[0].free[0].second, cache.blocks[0].size);
}

TEST_F(TextureCacheTest, OverTheBudgetStaleEntriesAreEvictedButNewImagesStillMade) {
    Harness h;
    ASSERT_TRUE(h.start());
    auto& cache = h.renderer.textures;
    cache.budget_bytes = 1;
    const u32 a = fill_texture(h.vram, 0x8000, 0xfc00);
    const u32 b = fill_texture(h.vram, 0xc000, 0x801f);
    h.render(textured_quads({{a, 0}}));
    h.render(textured_quads({{b, 0}}));  // nothing stale to evict: made anyway
    EXPECT_EQ(cache.entries.size(), 2u);
    EXPECT_EQ(cache.evicted, 0u);
    cache.invalidate_range(0x8000, 0x8001);
    // A 16 x 8 texture cannot take over the stale 8 x 8 one, so it is evicted instead.
    const u32 wide_tsp = 1u << 3;
    h.render(textured_quads({{0xe000 / 8 | 1u << 26, wide_tsp}}));
    EXPECT_EQ(cache.evicted, 1u);
    EXPECT_EQ(cache.recycled, 0u);
    EXPECT_FALSE(cache.entries.count(TextureCache::key_of(a, 0, false)));
    EXPECT_EQ(cache.entries.size(), 2u);
}

TEST_F(TextureCacheTest, AFullDescriptorPoolFailsNewTexturesWithAReason) {
    Harness h;
    ASSERT_TRUE(h.start(64, 48));
    ListBuilder b;
    Look look;
    look.textured = true;
    for (u32 i = 0; i < TextureCache::kPoolSets + 2; ++i) {
        look.tcw = (i * 128) / 8 | 1u << 26;  // 2050 distinct 8 x 8 textures (all zero texels)
        b.rect(kListOpaque, look, 0, 0, 8, 8, 1.0f, argb(255, 255, 255, 255));
    }
    b.end_list();
    h.render(b.frame());
    auto& cache = h.renderer.textures;
    EXPECT_EQ(cache.decoded, TextureCache::kPoolSets - 1);  // one set is the fallback's
    EXPECT_EQ(cache.failed, 3u);
    EXPECT_EQ(cache.error, "the descriptor pool is exhausted");
}

}  // namespace
}  // namespace orvex::render::vk::test
