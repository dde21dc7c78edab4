#include "render/vk/pipeline_store.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace orvex::render::vk {

namespace {

u32 le32(const u8* p) { return u32(p[0]) | u32(p[1]) << 8 | u32(p[2]) << 16 | u32(p[3]) << 24; }

std::vector<u8> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool write_file(const std::string& path, const void* data, size_t size) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(static_cast<const char*>(data), std::streamsize(size));
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

bool pipeline_cache_blob_matches(const VkPhysicalDeviceProperties& props, const std::vector<u8>& blob) {
    constexpr u32 kHeaderBytes = 16 + VK_UUID_SIZE;
    if (blob.size() < kHeaderBytes) return false;
    const u32 header_length = le32(&blob[0]);
    if (header_length < kHeaderBytes || header_length > blob.size()) return false;
    if (le32(&blob[4]) != VK_PIPELINE_CACHE_HEADER_VERSION_ONE) return false;
    if (le32(&blob[8]) != props.vendorID || le32(&blob[12]) != props.deviceID) return false;
    return std::memcmp(&blob[16], props.pipelineCacheUUID, VK_UUID_SIZE) == 0;
}

std::string pipeline_cache_path(const std::string& folder, u32 vendor, u32 device) {
    char name[64];
    std::snprintf(name, sizeof name, "pipelines-%04x-%04x.bin", vendor, device);
    return folder + "/" + name;
}

std::string pipeline_keys_path(const std::string& folder) { return folder + "/pipelines.keys"; }

void load_pipeline_cache(const std::string& folder, const Context& context, std::vector<u8>& blob,
                         std::vector<u16>& keys) {
    blob.clear();
    keys.clear();
    if (!context.physical) return;
    VkPhysicalDeviceProperties props;
    vkGetPhysicalDeviceProperties(context.physical, &props);
    blob = read_file(pipeline_cache_path(folder, props.vendorID, props.deviceID));
    if (!pipeline_cache_blob_matches(props, blob)) blob.clear();
    std::vector<u8> raw = read_file(pipeline_keys_path(folder));
    for (size_t i = 0; i + 1 < raw.size(); i += 2) keys.push_back(u16(raw[i] | raw[i + 1] << 8));
}

bool save_pipeline_cache(const std::string& folder, const Context& context, const std::vector<u8>& data,
                         const std::vector<u16>& keys) {
    if (!context.physical) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    VkPhysicalDeviceProperties props;
    vkGetPhysicalDeviceProperties(context.physical, &props);
    bool ok = true;
    if (!data.empty())
        ok = write_file(pipeline_cache_path(folder, props.vendorID, props.deviceID), data.data(), data.size());

    std::vector<u8> raw = read_file(pipeline_keys_path(folder));
    std::vector<u16> merged;
    for (size_t i = 0; i + 1 < raw.size(); i += 2) merged.push_back(u16(raw[i] | raw[i + 1] << 8));
    for (u16 k : keys)
        if (std::find(merged.begin(), merged.end(), k) == merged.end()) merged.push_back(k);
    std::vector<u8> out;
    for (u16 k : merged) {
        out.push_back(u8(k));
        out.push_back(u8(k >> 8));
    }
    return write_file(pipeline_keys_path(folder), out.data(), out.size()) && ok;
}

}  // namespace orvex::render::vk
