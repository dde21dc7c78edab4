#include "render/vk/texture_cache.h"
#include "render/vk/barrier.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orvex::render::vk {

bool g_texture_stats_on = false;
bool g_texture_stats_init = false;
TextureStats g_texture_stats;
std::unordered_map<u64, u64> g_texture_stats_last_hash;

namespace {

using Clock = std::chrono::steady_clock;
double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

u64 fnv1a(const void* data, u64 size) {
    const u8* p = static_cast<const u8*>(data);
    u64 h = 0xcbf29ce484222325ull;
    for (u64 i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

void print_texture_stats() {
    const TextureStats& s = g_texture_stats;
    std::fprintf(stderr,
                 "texture stats: decodes=%llu first=%llu redundant=%llu changed=%llu\n"
                 "  by path: dirty_refresh=%llu new_key=%llu; failed=%llu\n"
                 "  invalidations: full=%llu palette_changes=%llu range_calls=%llu range_dirtied=%llu\n"
                 "  vram tracking: calls=%llu changed_ranges=%llu entries_dirtied=%llu\n",
                 (unsigned long long)s.decodes, (unsigned long long)s.first,
                 (unsigned long long)s.redundant, (unsigned long long)s.changed,
                 (unsigned long long)s.dirty_refresh, (unsigned long long)s.new_key,
                 (unsigned long long)s.failed, (unsigned long long)s.full,
                 (unsigned long long)s.palette_changes, (unsigned long long)s.range_calls,
                 (unsigned long long)s.range_dirtied, (unsigned long long)s.calls,
                 (unsigned long long)s.changed_ranges, (unsigned long long)s.entries_dirtied);
}

void texture_stats_init() {
    if (g_texture_stats_init) return;
    g_texture_stats_init = true;
    const char* v = std::getenv("ORVEX_TEXTURE_STATS");
    if (v && *v && *v != '0') {
        g_texture_stats_on = true;
        std::atexit(print_texture_stats);
    }
}

// The process-wide trace of texture requests (TAVUN_TEXTURE_TRACE).
struct TraceFile {
    FILE* file = nullptr;
    bool opened = false;
    ~TraceFile() {
        if (file) std::fclose(file);
    }
    FILE* get() {
        if (!opened) {
            opened = true;
            const char* path = std::getenv("TAVUN_TEXTURE_TRACE");
            if (path) {
                file = std::fopen(path, "wb");
                if (!file)
                    std::fprintf(stderr, "texture trace: cannot open output\n");
                else
                    std::fputs("render,tcw,tsp,width,height,address,format,vq,mip,decoded,hits,"
                               "decode_ms,upload_ms,total_ms\n",
                               file);
            }
        }
        return file;
    }
};
TraceFile g_trace;

// Writes one trace line when the request returns.
struct TraceGet {
    TextureCache& cache;
    u32 tcw, tsp;
    Clock::time_point start = Clock::now();
    u32 decoded, hits;
    double decode_ms, upload_ms;
    TraceGet(TextureCache& c, u32 tcw_, u32 tsp_)
        : cache(c), tcw(tcw_), tsp(tsp_), decoded(c.decoded), hits(c.hits),
          decode_ms(c.decode_ms), upload_ms(c.upload_ms) {}
    ~TraceGet() {
        FILE* f = g_trace.get();
        if (!f) return;
        TextureInfo info;
        describe_texture(tcw, tsp, 0, info);
        std::fprintf(f, "%llu,%08x,%08x,%u,%u,%u,%u,%u,%u,%u,%u,%.6f,%.6f,%.6f\n",
                     (unsigned long long)cache.renders, tcw, tsp, info.width, info.height,
                     info.address, info.format, unsigned(info.vq), unsigned(info.mipmapped),
                     cache.decoded - decoded, cache.hits - hits, cache.decode_ms - decode_ms,
                     cache.upload_ms - upload_ms, ms_since(start));
    }
};

u64 align_up(u64 v, u64 a) { return (v + a - 1) / a * a; }

}  // namespace

bool TextureCache::create(Context& ctx, VkDescriptorSetLayout layout) {
    const char* pool_env = std::getenv("TAVUN_TEXTURE_POOL");
    if (pool_env && std::strcmp(pool_env, "0") == 0) pooling = false;
    texture_stats_init();
    context = &ctx;
    set_layout = layout;
    VkDescriptorPoolSize size{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, kPoolSets};
    VkDescriptorPoolCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
    info.flags = VK_DESCRIPTOR_POOL_CREATE_FREE_DESCRIPTOR_SET_BIT;
    info.maxSets = kPoolSets;
    info.poolSizeCount = 1;
    info.pPoolSizes = &size;
    if (vkCreateDescriptorPool(ctx.device, &info, nullptr, &pool) != VK_SUCCESS) {
        pool = VK_NULL_HANDLE;
        error = "vkCreateDescriptorPool failed";
        return false;
    }
    return true;
}

void TextureCache::destroy() {
    if (!context || !context->device) {
        context = nullptr;
        return;
    }
    VkDevice device = context->device;
    vkDeviceWaitIdle(device);
    gpu_idle = true;
    ++g_texture_stats.full;
    for (auto& [key, entry] : entries) free_entry(entry);
    entries.clear();
    release_retired();
    release_fallback();
    fallback_entry.staging.destroy();
    if (driver_allocations || pooled_images)
        std::fprintf(stderr,
                     "texture memory: %u reservas de memoria al driver, %u imagenes en %zu bloques, "
                     "%u subidas por el anillo, %u fuera del anillo\n",
                     driver_allocations, pooled_images, blocks.size(), ring_uploads, direct_uploads);
    for (auto& b : blocks) vkFreeMemory(device, b.memory, nullptr);
    blocks.clear();
    ring.destroy();
    fallback_entry.sampler = VK_NULL_HANDLE;
    fallback_entry.set = VK_NULL_HANDLE;
    for (auto& [k, s] : samplers) vkDestroySampler(device, s, nullptr);
    samplers.clear();
    if (pool) vkDestroyDescriptorPool(device, pool, nullptr);
    pool = VK_NULL_HANDLE;
    sets_in_use = 0;
    gpu_idle = false;
    context = nullptr;
}

void TextureCache::set_gpu_idle(bool idle) {
    gpu_idle = idle;
    if (idle) release_retired();
}

void TextureCache::release(Retired& r) {
    VkDevice device = context->device;
    if (r.set) {
        vkFreeDescriptorSets(device, pool, 1, &r.set);
        --sets_in_use;
    }
    if (r.view) vkDestroyImageView(device, r.view, nullptr);
    if (r.image) vkDestroyImage(device, r.image, nullptr);
    if (r.block >= 0 && u64(r.block) < blocks.size()) {
        auto& list = blocks[r.block].free;
        auto it = list.begin();
        while (it != list.end() && it->first < r.block_offset) ++it;
        it = list.insert(it, {r.block_offset, r.block_length});
        auto next = it + 1;
        if (next != list.end() && it->first + it->second == next->first) {
            it->second += next->second;
            list.erase(next);
        }
        if (it != list.begin()) {
            auto prev = it - 1;
            if (prev->first + prev->second == it->first) {
                prev->second += it->second;
                list.erase(it);
            }
        }
    } else if (r.memory) {
        vkFreeMemory(device, r.memory, nullptr);
    }
    r.staging.destroy();
}

void TextureCache::release_retired() {
    if (!context || !context->device) return;
    for (auto& r : retired) release(r);
    retired.clear();
}

void TextureCache::release_image_memory(Entry& entry) {
    image_bytes -= entry.bytes;
    entry.bytes = 0;
    entry.block = -1;
    entry.memory = VK_NULL_HANDLE;
}

void TextureCache::free_entry(Entry& entry) {
    track_source_pages(entry.info, false);
    Retired r;
    r.set = entry.set;
    r.view = entry.view;
    r.image = entry.image;
    r.memory = entry.memory;
    r.block = entry.block;
    r.block_offset = entry.block_offset;
    r.block_length = entry.block_length;
    r.staging = std::move(entry.staging);
    release_image_memory(entry);
    entry.set = VK_NULL_HANDLE;
    entry.view = VK_NULL_HANDLE;
    entry.image = VK_NULL_HANDLE;
    if (!context || !context->device) return;
    if (gpu_idle)
        release(r);
    else
        retired.push_back(std::move(r));
}

void TextureCache::release_fallback() {
    Entry& f = fallback_entry;
    if (f.view) vkDestroyImageView(context->device, f.view, nullptr);
    if (f.image) vkDestroyImage(context->device, f.image, nullptr);
    if (f.memory) vkFreeMemory(context->device, f.memory, nullptr);
    image_bytes -= f.bytes;
    f.bytes = 0;
    f.view = VK_NULL_HANDLE;
    f.image = VK_NULL_HANDLE;
    f.memory = VK_NULL_HANDLE;
    f.block = -1;
}

void TextureCache::track_source_pages(const TextureInfo& info, bool add) {
    if (!vram || info.size_bytes() == 0 || info.decoded_range_count() == 0) return;
    for (u32 r = 0; r < info.decoded_range_count(); ++r) {
        u32 lo, hi;
        info.decoded_range(r, lo, hi);
        u64 start = lo, end = std::min<u64>(hi, vram_size);
        if (start >= end) continue;
        for (u64 p = start / kPageSize; p <= (end - 1) / kPageSize && p < page_refs.size(); ++p) {
            if (add) {
                if (page_refs[p]++ == 0) {
                    u64 base = p * kPageSize;
                    std::memcpy(shadow.data() + base, vram + base, std::min(kPageSize, vram_size - base));
                }
            } else if (page_refs[p] > 0) {
                --page_refs[p];
            }
        }
    }
}

void TextureCache::set_memory(const u8* vram_, u64 size, const u32* palette_words, PaletteFormat format) {
    if (context && context->device) {
        for (auto& [key, entry] : entries) free_entry(entry);
        entries.clear();
        ++g_texture_stats.full;
    }
    vram = vram_;
    vram_size = size;
    shadow.assign(size, 0);
    page_refs.assign((size + kPageSize - 1) / kPageSize, 0);
    if (palette_words) unpack_palette(palette_words, format, palette);
}

void TextureCache::invalidate() {
    if (!context || !context->device) return;
    for (auto& [key, entry] : entries) free_entry(entry);
    entries.clear();
    ++g_texture_stats.full;
}

void TextureCache::invalidate_entry(u64 key) {
    auto it = entries.find(key);
    if (it == entries.end()) return;
    if (it->second.set) {
        it->second.stale = 1;
    } else {
        free_entry(it->second);
        entries.erase(it);
    }
}

bool TextureCache::set_palette(const u32* palette_words, PaletteFormat format) {
    if (!palette_words) return false;
    u32 unpacked[kPaletteEntries];
    unpack_palette(palette_words, format, unpacked);
    if (std::memcmp(unpacked, palette, sizeof palette) == 0) return false;
    std::memcpy(palette, unpacked, sizeof palette);
    std::vector<u64> keys;
    for (auto& [key, entry] : entries)
        if (entry.info.format == kTexPal4 || entry.info.format == kTexPal8) keys.push_back(key);
    for (u64 k : keys) invalidate_entry(k);
    ++g_texture_stats.palette_changes;
    return true;
}

u64 TextureCache::invalidate_range(u32 lo, u32 hi) {
    if (!context || !context->device || lo >= hi || entries.empty()) return 0;
    std::vector<u64> keys;
    for (auto& [key, entry] : entries) {
        if (entry.info.size_bytes() == 0) continue;
        for (u32 r = 0; r < entry.info.decoded_range_count(); ++r) {
            u32 start, end;
            entry.info.decoded_range(r, start, end);
            if (lo < end && start < hi) {
                keys.push_back(key);
                break;
            }
        }
    }
    for (u64 k : keys) invalidate_entry(k);
    overwritten += u32(keys.size());
    ++g_texture_stats.range_calls;
    g_texture_stats.range_dirtied += keys.size();
    return keys.size();
}

void TextureCache::invalidate_changed_vram() {
    if (!vram || vram_size == 0) return;
    auto start = Clock::now();
    ++g_texture_stats.calls;
    std::vector<std::pair<u64, u64>> changed;  // [lo, hi)
    for (u64 p = 0; p < page_refs.size(); ++p) {
        if (!page_refs[p]) continue;
        u64 base = p * kPageSize;
        u64 n = std::min(kPageSize, vram_size - base);
        if (std::memcmp(vram + base, shadow.data() + base, n) == 0) continue;
        if (!changed.empty() && changed.back().second == base)
            changed.back().second = base + n;
        else
            changed.push_back({base, base + n});
    }
    if (!changed.empty()) {
        g_texture_stats.changed_ranges += changed.size();
        std::vector<u64> keys;
        for (auto& [key, entry] : entries) {
            if (entry.info.size_bytes() == 0) continue;
            bool hit = false;
            for (u32 r = 0; r < entry.info.decoded_range_count() && !hit; ++r) {
                u32 lo32, hi32;
                entry.info.decoded_range(r, lo32, hi32);
                for (auto& [clo, chi] : changed) {
                    u64 lo = std::max<u64>(lo32, clo), hi = std::min<u64>(hi32, chi);
                    if (lo < hi && std::memcmp(vram + lo, shadow.data() + lo, hi - lo) != 0) {
                        hit = true;
                        break;
                    }
                }
            }
            if (hit) keys.push_back(key);
        }
        for (auto& [lo, hi] : changed) std::memcpy(shadow.data() + lo, vram + lo, hi - lo);
        for (u64 k : keys) invalidate_entry(k);
        vram_refreshes += u32(keys.size());
        g_texture_stats.entries_dirtied += keys.size();
    }
    vram_track_ms += ms_since(start);
}

void TextureCache::write_set(VkDescriptorSet set, VkSampler sampler, VkImageView view) {
    VkDescriptorImageInfo image{sampler, view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
    VkWriteDescriptorSet w{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
    w.dstSet = set;
    w.dstBinding = 0;
    w.descriptorCount = 1;
    w.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    w.pImageInfo = &image;
    vkUpdateDescriptorSets(context->device, 1, &w, 0, nullptr);
}

void TextureCache::record_stats(u64 key, bool refresh, const std::vector<u32>& texels) {
    if (!g_texture_stats_on) return;
    ++g_texture_stats.decodes;
    ++(refresh ? g_texture_stats.dirty_refresh : g_texture_stats.new_key);
    u64 h = fnv1a(texels.data(), texels.size() * 4);
    auto it = g_texture_stats_last_hash.find(key);
    if (it == g_texture_stats_last_hash.end())
        ++g_texture_stats.first;
    else if (it->second == h)
        ++g_texture_stats.redundant;
    else
        ++g_texture_stats.changed;
    g_texture_stats_last_hash[key] = h;
}

VkDescriptorSet TextureCache::get(VkCommandBuffer cmd, u32 tcw, u32 tsp, bool tiles) {
    if (!vram || !context) return VK_NULL_HANDLE;
    auto start = Clock::now();
    TraceGet trace(*this, tcw, tsp);
    struct Timer {
        double& total;
        Clock::time_point start;
        ~Timer() { total += ms_since(start); }
    } timer{get_ms, start};
    auto fail = [&]() -> VkDescriptorSet {
        ++failed;
        ++g_texture_stats.failed;
        return VK_NULL_HANDLE;
    };

    const u64 key = key_of(tcw, tsp, tiles);
    if (!entries.count(key)) {
        TextureInfo info;
        if (describe_texture(tcw, tsp, 0, info) && info.size_bytes() != 0 && info.format != kTexBumpMap &&
            u64(info.address) + info.size_bytes() <= vram_size) {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                Entry& e = it->second;
                if (e.stale && e.set && e.info.width == info.width && e.info.height == info.height) {
                    auto node = entries.extract(it);
                    track_source_pages(node.mapped().info, false);
                    node.mapped().info = info;
                    track_source_pages(info, true);
                    node.key() = key;
                    entries.insert(std::move(node));
                    ++recycled;
                    break;
                }
            }
        }
    }

    std::vector<u32> texels;
    auto found = entries.find(key);
    if (found != entries.end()) {
        Entry& e = found->second;
        if (!e.stale) {
            ++hits;
            return e.set;
        }
        auto t0 = Clock::now();
        bool ok = decode_texture(e.info, vram, vram_size, palette, texels);
        decode_ms += ms_since(t0);
        if (!ok || !upload(cmd, e, texels)) return fail();
        VkSampler s = sampler_for(tsp, tiles);
        if (s != e.sampler) {
            write_set(e.set, s, e.view);
            e.sampler = s;
        }
        record_stats(key, true, texels);
        e.stale = 0;
        ++decoded;
        ++redecoded;
        ++refreshed;
        return e.set;
    }

    if (entries.size() > kEvictAbove) {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->second.stale) {
                free_entry(it->second);
                entries.erase(it);
                break;
            }
    }

    Entry entry;
    bool described = describe_texture(tcw, tsp, 0, entry.info);
    track_source_pages(entry.info, true);
    if (!described) {
        entries.emplace(key, std::move(entry));
        return fail();
    }
    bool new_key = seen_keys.insert(key).second;
    auto t0 = Clock::now();
    bool ok = decode_texture(entry.info, vram, vram_size, palette, texels);
    decode_ms += ms_since(t0);
    if (!ok || !upload(cmd, entry, texels)) {
        auto& stored = entries.emplace(key, std::move(entry)).first->second;
        (void)stored;
        return fail();
    }
    record_stats(key, false, texels);
    entry.sampler = sampler_for(tsp, tiles);
    entry.set = allocate_set();
    if (!entry.set) {
        error = "the descriptor pool is exhausted";
        entries.emplace(key, std::move(entry));
        return fail();
    }
    write_set(entry.set, entry.sampler, entry.view);
    ++decoded;
    ++(new_key ? new_keys : redecoded);
    VkDescriptorSet set = entry.set;
    entries.emplace(key, std::move(entry));
    return set;
}

VkDescriptorSet TextureCache::fallback(VkCommandBuffer cmd) {
    Entry& f = fallback_entry;
    if (f.set) return f.set;
    if (!context || !context->device) return VK_NULL_HANDLE;
    release_fallback();
    f.info = TextureInfo{};
    f.info.width = 1;
    f.info.height = 1;
    f.info.twiddled = 1;
    std::vector<u32> white{0xFFFFFFFFu};
    if (!upload(cmd, f, white)) return VK_NULL_HANDLE;
    f.sampler = sampler_for(0, false);
    f.set = allocate_set();
    if (!f.set) return VK_NULL_HANDLE;
    write_set(f.set, f.sampler, f.view);
    return f.set;
}

VkDescriptorSet TextureCache::allocate_set() {
    if (!pool || sets_in_use >= kPoolSets) return VK_NULL_HANDLE;
    VkDescriptorSetAllocateInfo alloc{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
    alloc.descriptorPool = pool;
    alloc.descriptorSetCount = 1;
    alloc.pSetLayouts = &set_layout;
    VkDescriptorSet set = VK_NULL_HANDLE;
    if (vkAllocateDescriptorSets(context->device, &alloc, &set) != VK_SUCCESS) return VK_NULL_HANDLE;
    ++sets_in_use;
    return set;
}

VkSampler TextureCache::sampler_for(u32 tsp, bool tiles) {
    u32 key = ((tsp >> 13) & 0x3f) | (tiles ? 0x40u : 0u) | (force_nearest ? 0x80u : 0u);
    auto it = samplers.find(key);
    if (it != samplers.end()) return it->second;
    if (!context || !context->device) return VK_NULL_HANDLE;
    bool linear = ((tsp >> 13) & 3) != 0 && !force_nearest;
    auto address = [&](u32 clamp_bit, u32 flip_bit) {
        if (!tiles || (tsp >> clamp_bit & 1)) return VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
        if (tsp >> flip_bit & 1) return VK_SAMPLER_ADDRESS_MODE_MIRRORED_REPEAT;
        return VK_SAMPLER_ADDRESS_MODE_REPEAT;
    };
    VkSamplerCreateInfo info{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
    info.magFilter = info.minFilter = linear ? VK_FILTER_LINEAR : VK_FILTER_NEAREST;
    info.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
    info.addressModeU = address(16, 18);
    info.addressModeV = address(15, 17);
    info.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    info.maxLod = 1000.0f;
    info.borderColor = VK_BORDER_COLOR_FLOAT_TRANSPARENT_BLACK;
    VkSampler s = VK_NULL_HANDLE;
    if (vkCreateSampler(context->device, &info, nullptr, &s) != VK_SUCCESS) return VK_NULL_HANDLE;
    samplers[key] = s;
    return s;
}

bool TextureCache::bind_pooled(Entry& entry, const VkMemoryRequirements& req, u32 memory_type) {
    const u64 a = req.alignment ? req.alignment : 1;
    auto try_block = [&](u32 index) {
        MemoryBlock& b = blocks[index];
        if (b.type != memory_type) return false;
        for (auto it = b.free.begin(); it != b.free.end(); ++it) {
            u64 o = it->first, n = it->second;
            u64 at = align_up(o, a);
            if (at + req.size > o + n) continue;
            if (vkBindImageMemory(context->device, entry.image, b.memory, at) != VK_SUCCESS) return false;
            if (at + req.size == o + n)
                b.free.erase(it);
            else
                *it = {at + req.size, o + n - (at + req.size)};
            entry.block = s32(index);
            entry.block_offset = o;
            entry.block_length = at + req.size - o;
            return true;
        }
        return false;
    };
    for (u32 i = 0; i < blocks.size(); ++i)
        if (try_block(i)) return true;
    MemoryBlock block;
    block.type = memory_type;
    block.size = std::max(align_up(req.size, a), kMinBlockBytes);
    VkMemoryAllocateInfo alloc{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    alloc.allocationSize = block.size;
    alloc.memoryTypeIndex = memory_type;
    if (vkAllocateMemory(context->device, &alloc, nullptr, &block.memory) != VK_SUCCESS) return false;
    ++driver_allocations;
    block.free.push_back({0, block.size});
    blocks.push_back(std::move(block));
    return try_block(u32(blocks.size() - 1));
}

bool TextureCache::upload(VkCommandBuffer cmd, Entry& entry, const std::vector<u32>& texels) {
    if (!context || !context->device) return false;
    auto start = Clock::now();
    struct Timer {
        double& total;
        Clock::time_point start;
        ~Timer() { total += ms_since(start); }
    } timer{upload_ms, start};
    VkDevice device = context->device;
    const u32 width = entry.info.width, height = entry.info.height;
    const u64 bytes = u64(width) * height * 4;
    if (texels.size() * 4 < bytes) return false;

    VkBuffer source = VK_NULL_HANDLE;
    u64 source_offset = 0;
    if (pooling) {
        if (!ring.buffer) ring.ensure(*context, kRingBytes, VK_BUFFER_USAGE_TRANSFER_SRC_BIT);
        if (renders != ring_render) {
            ring_render = renders;
            ring_offset = 0;
        }
        if (ring.buffer && ring_offset + bytes <= ring.capacity) {
            ring.write(texels.data(), bytes, ring_offset);
            source = ring.buffer;
            source_offset = ring_offset;
            ring_offset = align_up(ring_offset + bytes, 16);
            ++ring_uploads;
        } else {
            ++direct_uploads;
        }
    }
    if (!source) {
        if (!entry.staging.ensure(*context, bytes, VK_BUFFER_USAGE_TRANSFER_SRC_BIT)) return false;
        entry.staging.write(texels.data(), bytes, 0);
        source = entry.staging.buffer;
    }

    const bool refresh = entry.set != VK_NULL_HANDLE;
    if (refresh) {
        image_barrier(cmd, entry.image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
                      VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_ACCESS_SHADER_READ_BIT,
                      VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT,
                      VK_PIPELINE_STAGE_TRANSFER_BIT);
    } else {
        VkImageCreateInfo info{VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
        info.imageType = VK_IMAGE_TYPE_2D;
        info.format = VK_FORMAT_R8G8B8A8_UNORM;
        info.extent = {width, height, 1};
        info.mipLevels = 1;
        info.arrayLayers = 1;
        info.samples = VK_SAMPLE_COUNT_1_BIT;
        info.tiling = VK_IMAGE_TILING_OPTIMAL;
        info.usage = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
        info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
        info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        if (vkCreateImage(device, &info, nullptr, &entry.image) != VK_SUCCESS) {
            entry.image = VK_NULL_HANDLE;
            return false;
        }
        VkMemoryRequirements req;
        vkGetImageMemoryRequirements(device, entry.image, &req);
        u32 type = find_memory_type(context->physical, req.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
        if (type == 0xFFFFFFFFu) return false;
        for (auto it = entries.begin(); image_bytes + req.size > budget_bytes && it != entries.end();) {
            if (it->second.stale && &it->second != &entry) {
                free_entry(it->second);
                it = entries.erase(it);
                ++evicted;
            } else {
                ++it;
            }
        }
        bool bound = false;
        if (pooling && bind_pooled(entry, req, type)) {
            ++pooled_images;
            bound = true;
        }
        if (!bound) {
            VkMemoryAllocateInfo alloc{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
            alloc.allocationSize = req.size;
            alloc.memoryTypeIndex = type;
            if (vkAllocateMemory(device, &alloc, nullptr, &entry.memory) != VK_SUCCESS) {
                entry.memory = VK_NULL_HANDLE;
                return false;
            }
            if (vkBindImageMemory(device, entry.image, entry.memory, 0) != VK_SUCCESS) return false;
            ++driver_allocations;
        }
        entry.bytes = req.size;
        image_bytes += req.size;
        peak_image_bytes = std::max(peak_image_bytes, image_bytes);
        image_barrier(cmd, entry.image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0,
                      VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT,
                      VK_PIPELINE_STAGE_TRANSFER_BIT);
    }

    VkBufferImageCopy copy{};
    copy.bufferOffset = source_offset;
    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.imageExtent = {width, height, 1};
    vkCmdCopyBufferToImage(cmd, source, entry.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
    image_barrier(cmd, entry.image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
                  VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_SHADER_READ_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                  VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
    if (refresh) return true;
    VkImageViewCreateInfo view{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
    view.image = entry.image;
    view.viewType = VK_IMAGE_VIEW_TYPE_2D;
    view.format = VK_FORMAT_R8G8B8A8_UNORM;
    view.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    if (vkCreateImageView(device, &view, nullptr, &entry.view) != VK_SUCCESS) {
        entry.view = VK_NULL_HANDLE;
        return false;
    }
    return true;
}

}  // namespace orvex::render::vk
