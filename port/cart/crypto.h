#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace tavun {

// The cartridge-chip cipher: turns the raw 16-bit little-endian words of a chip into plain words.
// Each word's result depends on its address in the cartridge's 16-bit word space.
class ChipCipher {
public:
    virtual ~ChipCipher() = default;
    // Deciphers `bytes` bytes (even) from `in` into `out`; the first word sits at `word_address`.
    virtual void decipher(const std::uint8_t* in, std::uint8_t* out, std::uint32_t bytes,
                          std::uint32_t word_address) = 0;
};

// Builds the cipher when preparation first needs it; an empty factory means no cipher exists.
using CipherFactory = std::function<std::unique_ptr<ChipCipher>()>;

// The board's cipher for this game. This build carries none, so the factory is empty and
// preparation stops before writing anything; chips prepared elsewhere can be put in place instead.
CipherFactory aw_crypto_factory();

}  // namespace tavun
