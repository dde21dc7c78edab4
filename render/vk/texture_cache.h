#pragma once

// Guest textures as Vulkan descriptor sets: decoded from video memory, uploaded into device-local
// images, watched page by page so that guest writes, palette changes and named ranges mark them
// stale; a stale texture is decoded again in place the next time a frame uses it.
//
// Objects freed while submitted work may still use them (any time outside the renderer's texture
// preparation) are retired and released only when the GPU is known to be idle again.

#include <vulkan/vulkan.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "render/texture.h"
#include "render/vk/context.h"

namespace orvex::render::vk {

struct TextureStats {
    u64 decodes = 0, first = 0, redundant = 0, changed = 0;
    u64 dirty_refresh = 0, new_key = 0, failed = 0;
    u64 full = 0, palette_changes = 0, range_calls = 0, range_dirtied = 0;
    u64 calls = 0, changed_ranges = 0, entries_dirtied = 0;
};
extern bool g_texture_stats_on;
extern bool g_texture_stats_init;
extern TextureStats g_texture_stats;
extern std::unordered_map<u64, u64> g_texture_stats_last_hash;

class TextureCache {
public:
    struct Entry {
        VkImage image = VK_NULL_HANDLE;
        VkDeviceMemory memory = VK_NULL_HANDLE;
        VkImageView view = VK_NULL_HANDLE;
        VkSampler sampler = VK_NULL_HANDLE;
        VkDescriptorSet set = VK_NULL_HANDLE;
        HostBuffer staging;
        TextureInfo info = default_info();
        u8 stale = 0;
        u64 bytes = 0;
        s32 block = -1;
        u64 block_offset = 0;
        u64 block_length = 0;

        static TextureInfo default_info() {
            TextureInfo i;
            i.width = 8;
            i.height = 8;
            i.twiddled = 1;
            return i;
        }
    };

    struct MemoryBlock {
        VkDeviceMemory memory = VK_NULL_HANDLE;
        u32 type = 0;
        u64 size = 0;
        std::vector<std::pair<u64, u64>> free;  // (offset, length), sorted, merged
    };

    static constexpr u64 kPageSize = 4096;
    static constexpr u32 kPoolSets = 2048;
    static constexpr u64 kEvictAbove = 2046;
    static constexpr u64 kRingBytes = 0x2000000;
    static constexpr u64 kMinBlockBytes = 0x2000000;

    Context* context = nullptr;
    VkDescriptorSetLayout set_layout = VK_NULL_HANDLE;
    VkDescriptorPool pool = VK_NULL_HANDLE;
    std::unordered_map<u64, Entry> entries;
    std::unordered_set<u64> seen_keys;
    std::unordered_map<u32, VkSampler> samplers;
    bool force_nearest = false;
    Entry fallback_entry;
    const u8* vram = nullptr;
    u64 vram_size = 0;
    std::vector<u32> page_refs;
    std::vector<u8> shadow;
    u32 palette[kPaletteEntries] = {};
    std::vector<MemoryBlock> blocks;
    bool pooling = true;
    HostBuffer ring;
    u64 ring_offset = 0;
    u64 ring_render = ~u64(0);
    std::string error;

    u32 vram_refreshes = 0;
    double vram_track_ms = 0, get_ms = 0, decode_ms = 0, upload_ms = 0;
    u64 renders = 0;
    u32 decoded = 0, failed = 0, hits = 0, new_keys = 0, redecoded = 0;
    u32 driver_allocations = 0, refreshed = 0, recycled = 0, evicted = 0;
    u32 pooled_images = 0, ring_uploads = 0, direct_uploads = 0;
    u64 budget_bytes = 64ull << 20;
    u64 image_bytes = 0, peak_image_bytes = 0;
    u32 overwritten = 0;
    // Sets allocated from `pool`: the cache itself stops at the pool's size, since drivers may
    // hand out more than asked for.
    u32 sets_in_use = 0;

    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache() { destroy(); }

    bool create(Context& context, VkDescriptorSetLayout layout);
    void destroy();

    void set_memory(const u8* vram, u64 size, const u32* palette_words, PaletteFormat format);
    void invalidate();
    bool set_palette(const u32* palette_words, PaletteFormat format);
    u64 invalidate_range(u32 lo, u32 hi);
    void invalidate_changed_vram();

    VkDescriptorSet get(VkCommandBuffer cmd, u32 tcw, u32 tsp, bool tiles);
    VkDescriptorSet fallback(VkCommandBuffer cmd);
    VkSampler sampler_for(u32 tsp, bool tiles);
    bool upload(VkCommandBuffer cmd, Entry& entry, const std::vector<u32>& texels);

    // The renderer brackets its texture preparation with these: while the GPU is idle, frees
    // happen at once; otherwise they wait in `retired` until the next idle point.
    void set_gpu_idle(bool idle);
    u64 retired_count() const { return retired.size(); }

    void free_entry(Entry& entry);
    void track_source_pages(const TextureInfo& info, bool add);
    bool bind_pooled(Entry& entry, const VkMemoryRequirements& req, u32 memory_type);
    void release_image_memory(Entry& entry);

    static u64 key_of(u32 tcw, u32 tsp, bool tiles) {
        return u64(tcw) << 32 | (tiles ? 0x40u : 0u) | (tsp & 0x3f);
    }

private:
    struct Retired {
        VkDescriptorSet set = VK_NULL_HANDLE;
        VkImageView view = VK_NULL_HANDLE;
        VkImage image = VK_NULL_HANDLE;
        VkDeviceMemory memory = VK_NULL_HANDLE;
        s32 block = -1;
        u64 block_offset = 0, block_length = 0;
        HostBuffer staging;
    };
    std::vector<Retired> retired;
    bool gpu_idle = false;

    void release(Retired& r);
    void release_retired();
    // Marks an entry stale, or frees it when it has no set; true when it was removed.
    void invalidate_entry(u64 key);
    void write_set(VkDescriptorSet set, VkSampler sampler, VkImageView view);
    void record_stats(u64 key, bool refresh, const std::vector<u32>& texels);
    void release_fallback();
    VkDescriptorSet allocate_set();
};

}  // namespace orvex::render::vk
