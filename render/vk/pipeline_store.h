#pragma once

// The saved pipeline cache: "pipelines-%04x-%04x.bin" (vendor and device id) with the driver's
// cache bytes and "pipelines.keys", a flat little-endian array of 16-bit pipeline keys, both in
// the "cache" folder. Saved bytes are checked against the device before the driver sees them.

#include <vulkan/vulkan.h>

#include <string>
#include <vector>

#include "render/vk/context.h"

namespace orvex::render::vk {

// True when the blob is at least a whole version-one header, its header length and version are
// right and its vendor id, device id and cache UUID are the device's.
bool pipeline_cache_blob_matches(const VkPhysicalDeviceProperties& props, const std::vector<u8>& blob);

std::string pipeline_cache_path(const std::string& folder, u32 vendor, u32 device);
std::string pipeline_keys_path(const std::string& folder);

// Reads both files for the context's device. A blob that does not match the device is dropped
// (left empty); a missing file leaves its output empty. Keys past an odd final byte are ignored.
void load_pipeline_cache(const std::string& folder, const Context& context, std::vector<u8>& blob,
                         std::vector<u16>& keys);
// Writes the cache bytes (when not empty) and the key file: the keys already stored, in file
// order, then each new key. Creates the folder when missing. Files are written under a temporary
// name and moved into place. False when a file could not be written.
bool save_pipeline_cache(const std::string& folder, const Context& context, const std::vector<u8>& data,
                         const std::vector<u16>& keys);

}  // namespace orvex::render::vk
