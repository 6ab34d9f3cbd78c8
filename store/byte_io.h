#pragma once
// Little-endian encoding of the fixed-layout records in the data files,
// independent of the host's byte order.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace orbilo {

class ByteWriter {
public:
    void i16(int16_t v) { uint(static_cast<uint16_t>(v), 2); }
    void i32(int32_t v) { uint(static_cast<uint32_t>(v), 4); }
    void f64(double v) { uint(std::bit_cast<uint64_t>(v), 8); }
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        data_.insert(data_.end(), b, b + n);
    }
    void zeros(size_t n) { data_.insert(data_.end(), n, 0); }
    void pad(size_t n) { zeros(n); }
    const std::vector<uint8_t>& data() const { return data_; }
    size_t size() const { return data_.size(); }

private:
    void uint(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) data_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    std::vector<uint8_t> data_;
};

// A record's field list can be written once as a template over the two
// classes, which share the names i16, i32, f64, bytes and pad.

// Reads from a byte span; every read past the end fails and leaves the
// target unchanged, and the reader then stays failed.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit ByteReader(const std::vector<uint8_t>& v) : ByteReader(v.data(), v.size()) {}

    bool i16(int16_t& v) { return read(v); }
    bool i32(int32_t& v) { return read(v); }
    bool f64(double& v) { return read(v); }
    bool bytes(void* p, size_t n) {
        if (!ok_ || n > remaining()) return ok_ = false;
        std::memcpy(p, data_ + pos_, n);
        pos_ += n;
        return true;
    }
    bool skip(size_t n) {
        if (!ok_ || n > remaining()) return ok_ = false;
        pos_ += n;
        return true;
    }
    bool pad(size_t n) { return skip(n); }
    size_t remaining() const { return size_ - pos_; }
    size_t position() const { return pos_; }
    bool ok() const { return ok_; }

private:
    template <typename T>
    bool read(T& out) {
        if (!ok_ || sizeof(T) > remaining()) return ok_ = false;
        uint64_t v = 0;
        for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
        pos_ += sizeof(T);
        if constexpr (std::is_same_v<T, double>) {
            out = std::bit_cast<double>(v);
        } else {
            out = static_cast<T>(static_cast<std::make_unsigned_t<T>>(v));
        }
        return true;
    }
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace orbilo
