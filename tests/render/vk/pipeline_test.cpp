// Pipeline keys, creation on demand, warm-up, the saved pipeline cache and device scoring.

#include <filesystem>
#include <fstream>

#include "render/vk/device_choice.h"
#include "render/vk/pipeline_store.h"
#include "tests/render/vk/vk_harness.h"

namespace orvex::render::vk::test {
namespace {

class Pipelines : public VulkanTest {};

TEST(PipelineKeys, ItemKeysFollowTheWordsAndTheDrawMode) {
    Polygon p;
    p.isp = isp(kGreaterEqual, 2);      // compare 6, cull 2, Z write on
    p.tsp = 4u << 29 | 5u << 26;        // source alpha, inverse source alpha
    struct Case {
        bool blend;
        Renderer::DrawMode mode;
        s32 layer;
        u32 extra;  // bits above the instruction fields
    };
    const u32 words = 6 | 2u << 4 | 4u << 6 | 5u << 9;
    const Case cases[] = {
        {false, Renderer::kDrawAll, 0, 1u << 3},                         // opaque writes depth
        {true, Renderer::kDrawAll, 0, 1u << 12},                         // translucent blends, no depth write
        {true, Renderer::kDrawTranslucent, 2, 1u << 12 | 1u << 13},      // peeled colour pass
        {true, Renderer::kDrawDepthPeel, 1, 1u << 12 | 1u << 3 | 1u << 14 | 1u << 13},
        {false, Renderer::kDrawDepthPeel, 0, 1u << 3 | 1u << 14},
    };
    for (const Case& c : cases) EXPECT_EQ(Renderer::item_key(p, c.blend, c.mode, c.layer), words | c.extra);
    p.isp |= 1u << 26;  // Z write disabled
    EXPECT_EQ(Renderer::item_key(p, false, Renderer::kDrawAll, 0), words);
}

TEST(PipelineKeys, PolygonFlags) {
    Polygon p;
    p.tsp = 3u << 6 | 1u << 19 | 1u << 20;
    p.pcw = 1u << 2;
    EXPECT_EQ(Renderer::item_flags(p, true, true), 4 | 3 | 8 | 0x10 | 0x20 | 0x40);
    EXPECT_EQ(Renderer::item_flags(p, false, false), 0x10 | 0x40);  // no texture: no shading bits
}

TEST_F(Pipelines, OnePipelinePerFifteenBitKeyCountedOnceAndWarmUpNotCounted) {
    Harness h;
    ASSERT_TRUE(h.start());
    Renderer& r = h.renderer;
    EXPECT_TRUE(r.pipeline_cache_data().size() > 0 || r.pipeline_cache == VK_NULL_HANDLE);
    VkPipeline a = r.pipeline_for({0x1234});
    ASSERT_NE(a, VK_NULL_HANDLE);
    EXPECT_EQ(r.pipeline_for({0x1234 | 0x8000 | 0x10000}), a);
    EXPECT_EQ(r.pipelines_while_playing, 1u);
    EXPECT_NE(r.pipeline_for({1 << 4 | 7}), VK_NULL_HANDLE);  // cull if small: built without culling
    EXPECT_EQ(r.pipelines_while_playing, 2u);
    r.warm({0x0041, 0x0041, 0x1234, 0x0042});
    EXPECT_EQ(r.warm_keys, (std::vector<u16>{0x0041, 0x1234, 0x0042}));
    EXPECT_EQ(r.pipelines_while_playing, 2u);
    EXPECT_EQ(r.pipeline_count, 4u);
    EXPECT_EQ(r.pipeline_keys(), (std::vector<u16>{0x1234, 0x0017, 0x0041, 0x0042}));
    // New peeling passes drop every pipeline and bring back the warm ones.
    r.set_peel_render_passes(h.offscreen.peel_depth_pass, h.offscreen.peel_color_pass);
    EXPECT_EQ(r.pipeline_count, 3u);
    EXPECT_NE(r.pipeline_for({0x6000 | 0x1000}), VK_NULL_HANDLE);
}

TEST_F(Pipelines, CacheDataIsEmptyBeforeCreate) {
    Renderer r;
    EXPECT_TRUE(r.pipeline_cache_data().empty());
}

// Header of a version-one pipeline cache for these properties.
std::vector<u8> cache_header(const VkPhysicalDeviceProperties& props) {
    std::vector<u8> blob(32 + 8, 0xaa);
    auto put = [&](size_t at, u32 v) {
        for (int i = 0; i < 4; ++i) blob[at + i] = u8(v >> (8 * i));
    };
    put(0, 32);
    put(4, VK_PIPELINE_CACHE_HEADER_VERSION_ONE);
    put(8, props.vendorID);
    put(12, props.deviceID);
    std::memcpy(&blob[16], props.pipelineCacheUUID, VK_UUID_SIZE);
    return blob;
}

TEST(PipelineStore, BlobHeaderChecks) {
    VkPhysicalDeviceProperties props{};
    props.vendorID = 0x10de;
    props.deviceID = 0x1234;
    for (u32 i = 0; i < VK_UUID_SIZE; ++i) props.pipelineCacheUUID[i] = u8(i * 7);
    const std::vector<u8> good = cache_header(props);
    EXPECT_TRUE(pipeline_cache_blob_matches(props, good));
    struct Damage {
        const char* what;
        size_t at;
        u8 value;
    };
    const Damage damages[] = {{"header length", 0, 16}, {"header length past the end", 0, 200},
                              {"version", 4, 2},         {"vendor", 8, 0x11},
                              {"device", 12, 0x35},      {"uuid", 20, 0xff}};
    for (const Damage& d : damages) {
        std::vector<u8> bad = good;
        bad[d.at] = d.value;
        EXPECT_FALSE(pipeline_cache_blob_matches(props, bad)) << d.what;
    }
    EXPECT_FALSE(pipeline_cache_blob_matches(props, std::vector<u8>(good.begin(), good.begin() + 31)));
    EXPECT_FALSE(pipeline_cache_blob_matches(props, {}));
}

Frame one_of_each_list() {
    ListBuilder b;
    b.rect(kListOpaque, {}, 0, 0, 320, 240, 1.0f, argb(255, 255, 0, 0));
    b.end_list();
    ListBuilder::Look t;
    t.tsp.src = 4;
    t.tsp.dst = 5;
    t.tsp.use_alpha = true;
    b.rect(kListTranslucent, t, 100, 100, 400, 400, 2.0f, argb(128, 0, 0, 255));
    b.end_list();
    return b.frame();
}

TEST_F(Pipelines, SavedCacheAndKeysAreReusedOnTheNextStart) {
    const std::string folder = testing::TempDir() + "orvex_pipeline_cache";
    std::filesystem::remove_all(folder);
    std::vector<u32> first_image;
    u32 vendor = 0, device = 0;
    {
        Harness h;
        ASSERT_TRUE(h.start());
        first_image = h.render(one_of_each_list());
        EXPECT_EQ(h.renderer.pipelines_while_playing, 2u);
        ASSERT_TRUE(save_pipeline_cache(folder, h.context, h.renderer.pipeline_cache_data(),
                                        h.renderer.pipeline_keys()));
        VkPhysicalDeviceProperties props;
        vkGetPhysicalDeviceProperties(h.context.physical, &props);
        vendor = props.vendorID;
        device = props.deviceID;
    }
    const std::string bin = pipeline_cache_path(folder, vendor, device);
    char name[64];
    std::snprintf(name, sizeof name, "/pipelines-%04x-%04x.bin", vendor, device);
    EXPECT_EQ(bin, folder + name);
    ASSERT_TRUE(std::filesystem::exists(bin));
    EXPECT_EQ(std::filesystem::file_size(pipeline_keys_path(folder)), 4u);

    Harness h;
    ASSERT_TRUE(h.context.create({}, true));
    std::vector<u16> keys;
    load_pipeline_cache(folder, h.context, h.renderer.cache_blob, keys);
    EXPECT_FALSE(h.renderer.cache_blob.empty());
    EXPECT_EQ(keys.size(), 2u);
    ASSERT_TRUE(h.offscreen.create(h.context, 160, 120));
    ASSERT_TRUE(h.renderer.create(h.context, h.offscreen.render_pass));
    EXPECT_TRUE(h.renderer.cache_blob_accepted);
    EXPECT_TRUE(h.renderer.cache_blob.empty());
    h.renderer.warm(keys);
    h.renderer.set_memory(h.vram.data(), h.vram.size(), h.palette_words, PaletteFormat::argb8888);
    h.offscreen.wait_timeout_ns = 120'000'000'000ull;
    EXPECT_EQ(h.render(one_of_each_list()), first_image);
    EXPECT_EQ(h.renderer.pipelines_while_playing, 0u);  // every pipeline came from warm-up
}

TEST_F(Pipelines, ABlobOfAnotherDeviceIsDroppedBeforeTheDriverSeesIt) {
    const std::string folder = testing::TempDir() + "orvex_pipeline_cache_bad";
    std::filesystem::remove_all(folder);
    Context context;
    ASSERT_TRUE(context.create({}, true));
    VkPhysicalDeviceProperties props;
    vkGetPhysicalDeviceProperties(context.physical, &props);
    std::vector<u8> blob = cache_header(props);
    blob[16] ^= 1;  // another cache UUID (a driver update)
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(pipeline_cache_path(folder, props.vendorID, props.deviceID), std::ios::binary);
        out.write(reinterpret_cast<const char*>(blob.data()), std::streamsize(blob.size()));
    }
    std::vector<u8> loaded;
    std::vector<u16> keys;
    load_pipeline_cache(folder, context, loaded, keys);
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(keys.empty());
    // Handed over directly, the renderer refuses it too and starts with an empty cache.
    vk::Offscreen target;
    ASSERT_TRUE(target.create(context, 64, 48));
    Renderer r;
    r.cache_blob = blob;
    ASSERT_TRUE(r.create(context, target.render_pass)) << r.error;
    EXPECT_FALSE(r.cache_blob_accepted);
    EXPECT_NE(r.pipeline_cache, VK_NULL_HANDLE);
}

TEST_F(Pipelines, SavedKeysKeepFileOrderAndAppendNewOnes) {
    const std::string folder = testing::TempDir() + "orvex_pipeline_keys";
    std::filesystem::remove_all(folder);
    Context context;
    ASSERT_TRUE(context.create({}, true));
    ASSERT_TRUE(save_pipeline_cache(folder, context, {}, {3, 1}));
    ASSERT_TRUE(save_pipeline_cache(folder, context, {}, {1, 0x105, 3, 7}));
    std::vector<u8> blob;
    std::vector<u16> keys;
    load_pipeline_cache(folder, context, blob, keys);
    EXPECT_EQ(keys, (std::vector<u16>{3, 1, 0x105, 7}));
    std::ifstream in(pipeline_keys_path(folder), std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(raw.size(), 8u);
    EXPECT_EQ(u8(raw[4]), 0x05);  // little-endian
    EXPECT_EQ(u8(raw[5]), 0x01);
    EXPECT_TRUE(blob.empty());  // no cache bytes were given, none written
}

TEST(DeviceChoice, Scores) {
    const auto discrete = VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU;
    const auto integrated = VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU;
    const auto cpu = VK_PHYSICAL_DEVICE_TYPE_CPU;
    GpuRequest none = parse_gpu_request(nullptr);
    EXPECT_EQ(score_device(none, true, discrete, "A"), 6);
    EXPECT_EQ(score_device(none, true, integrated, "B"), 5);
    EXPECT_EQ(score_device(none, true, cpu, "C"), 4);
    EXPECT_EQ(score_device(none, false, discrete, "D"), 2);
    GpuRequest word = parse_gpu_request("DISCRETE");
    EXPECT_EQ(word.text, "discrete");
    EXPECT_EQ(score_device(word, false, discrete, "D"), 102);
    EXPECT_EQ(score_device(word, true, integrated, "B"), 5);
    EXPECT_EQ(score_device(parse_gpu_request("Integrada"), false, integrated, "x"), 101);
    GpuRequest name = parse_gpu_request("LLVM");
    EXPECT_EQ(score_device(name, true, cpu, "llvmpipe (LLVM 15.0.6)"), 104);
    EXPECT_EQ(score_device(name, true, cpu, "other"), 4);
}

TEST_F(Pipelines, AGpuFilterThatMatchesNothingSaysSoAndKeepsTheUsualChoice) {
    ScopedEnv env("TAVUN_GPU", "NoSuchCard");
    Context context;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(context.create({}, true));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("vulkan: TAVUN_GPU=nosuchcard no coincide con ningun dispositivo; se usa el de siempre\n"),
              std::string::npos);
    EXPECT_NE(said.find("vulkan: dispositivo "), std::string::npos);
    EXPECT_NE(context.device, VK_NULL_HANDLE);
}

}  // namespace
}  // namespace orvex::render::vk::test
