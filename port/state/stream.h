#pragma once

// The two directions of the machine snapshot stream. The walker (tavun_state_walker.cpp) is one
// template over these classes, so saving and loading visit the same fields in the same order with
// the same widths. Fields are little-endian with no padding (the host is little-endian).
//
// Reading runs twice over a stream: a checking pass that reads every field into scratch copies and
// validates counts and ranges without touching the machine, then, only when the whole stream
// passed, an applying pass that stores into the machine.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tavun::state {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;

struct Mark {
    u64 offset;
    const char* name;
};

// Section marks of the stream written last, in stream order (diagnostics only).
extern std::vector<Mark> g_marks;
// Set while a portable save runs: device blocks are then recorded in g_raw_spans.
extern bool g_portable;
// (offset, length) of every device block of the last portable save.
extern std::vector<std::pair<u64, u64>> g_raw_spans;

inline constexpr const char* kTruncated = "tavun state: snapshot truncado";
inline constexpr const char* kOtherFormat = "tavun state: snapshot de otro formato";
inline constexpr const char* kEventCount = "tavun state: cambio el numero de eventos";

template <class T>
concept Scalar = std::is_arithmetic_v<T>;

// Writes the stream over `out` from its start: the bytes `out` already holds are overwritten in
// place (a ring slot saved again costs no allocation and no per-field insert), and `out` ends at
// the stream's length.
class Writer {
public:
    static constexpr bool kReading = false;
    static constexpr bool apply = false;

    explicit Writer(std::vector<u8>& out) : out_(out) {}
    ~Writer() { out_.resize(size_); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    template <Scalar T>
    void num(T& v) {
        append(&v, sizeof v);
    }
    // A byte field of a record (fixed length).
    void bytes(void* p, size_t n) { append(p, n); }
    // A large memory copied in bulk.
    void bulk(void* p, size_t n) { append(p, n); }
    // A boolean stored as one byte.
    void flag(bool& b) {
        u8 v = b ? 1 : 0;
        num(v);
    }
    // A u8 field holding 0 or 1.
    void flag8(u8& b) { num(b); }
    // An element count: written as u64; reading validates it against the bytes left.
    u64 count(u64 live, u64 /*min_element_bytes*/) {
        num(live);
        return live;
    }
    void mark(const char* name) { g_marks.push_back({size_, name}); }
    void begin_block() { block_start_ = size_; }
    // Pads the block with zeros to its fixed size.
    void end_block(size_t size) {
        const size_t used = size_ - block_start_;
        if (used > size) throw std::logic_error("tavun state: device block over its size");
        zeros(size - used);
        if (g_portable) g_raw_spans.emplace_back(block_start_, size);
    }
    void check(bool, const char*) {}
    size_t offset() const { return size_; }

private:
    void append(const void* p, size_t n) {
        const auto* b = static_cast<const u8*>(p);
        const size_t in_place = std::min(n, out_.size() - size_);
        if (in_place) std::memcpy(out_.data() + size_, b, in_place);
        out_.insert(out_.end(), b + in_place, b + n);
        size_ += n;
    }
    void zeros(size_t n) {
        const size_t in_place = std::min(n, out_.size() - size_);
        if (in_place) std::memset(out_.data() + size_, 0, in_place);
        out_.insert(out_.end(), n - in_place, u8{0});
        size_ += n;
    }

    std::vector<u8>& out_;
    size_t size_ = 0;  // bytes of the stream written so far
    size_t block_start_ = 0;
};

class Reader {
public:
    static constexpr bool kReading = true;

    Reader(const u8* data, size_t size, bool applying)
        : apply(applying), begin_(data), p_(data), end_(data + size) {}

    const bool apply;  // false: checking pass, nothing of the machine is written

    template <Scalar T>
    void num(T& v) {
        need(sizeof v);
        std::memcpy(&v, p_, sizeof v);
        p_ += sizeof v;
    }
    void bytes(void* p, size_t n) {
        need(n);
        std::memcpy(p, p_, n);
        p_ += n;
    }
    void bulk(void* p, size_t n) {
        need(n);
        if (apply) std::memcpy(p, p_, n);
        p_ += n;
    }
    void flag(bool& b) {
        u8 v;
        num(v);
        check(v <= 1, "bool");
        b = v != 0;
    }
    void flag8(u8& b) {
        num(b);
        check(b <= 1, "bool");
    }
    u64 count(u64 /*live*/, u64 min_element_bytes) {
        u64 n;
        num(n);
        if (min_element_bytes && n > left() / min_element_bytes) throw std::runtime_error(kTruncated);
        return n;
    }
    void mark(const char* name) { section_ = name; }
    void begin_block() { block_start_ = p_; }
    // Skips the block's reserved tail.
    void end_block(size_t size) {
        const size_t used = static_cast<size_t>(p_ - block_start_);
        if (used > size) throw std::logic_error("tavun state: device block over its size");
        need(size - used);
        p_ += size - used;
    }
    void check(bool ok, const char* what) {
        if (!ok)
            throw std::runtime_error(std::string("tavun state: valor fuera de rango (") + what +
                                     ") en [" + (section_ ? section_ : "?") + "]");
    }
    size_t offset() const { return static_cast<size_t>(p_ - begin_); }
    size_t left() const { return static_cast<size_t>(end_ - p_); }

private:
    void need(size_t n) const {
        if (left() < n) throw std::runtime_error(kTruncated);
    }

    const u8* begin_;
    const u8* p_;
    const u8* end_;
    const u8* block_start_ = nullptr;
    const char* section_ = nullptr;
};

// Runs `fields` on the live object when writing or applying, on a scratch copy while checking.
template <class S, class T, class F>
void staged(S& s, T& live, F&& fields) {
    if constexpr (S::kReading) {
        if (!s.apply) {
            T copy = live;
            fields(copy);
            return;
        }
    }
    fields(live);
}

// A device block of fixed size: named fields, then zeros up to `size`.
template <class S, class F>
void block(S& s, size_t size, F&& fields) {
    s.begin_block();
    fields();
    s.end_block(size);
}

}  // namespace tavun::state
