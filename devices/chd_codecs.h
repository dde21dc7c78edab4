#pragma once

#include <memory>

#include "runtime/memory.h"

namespace orvex::gdrom::chd {

// Decompresses one hunk. The output size is known in advance; anything that does not fill it
// exactly is an error.
class Codec {
public:
    virtual ~Codec() = default;
    virtual bool decompress(const u8* src, u32 size, u8* dst, u32 dst_size) = 0;
};

// The codec of a header tag for hunks of `hunk_bytes`, or null when it is not supported. The CD
// codecs split each hunk into the frames' sector data and subcode, compressed apart.
std::unique_ptr<Codec> make_codec(u32 tag, u32 hunk_bytes);

// Dictionary size the CHD's LZMA compressor uses for `bytes` of input (the decoder must match).
u32 lzma_dict_size(u32 bytes);
// FLAC block size, in samples, of the CD audio codec for `bytes` of sector data.
u32 cd_flac_block_size(u32 bytes);

}  // namespace orvex::gdrom::chd
