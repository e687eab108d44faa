#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sb {

/// The 16 bytes of an MD5 digest (RFC 1321), in digest byte order.
using Md5Digest = std::array<uint8_t, 16>;

/// MD5 over bytes that arrive in pieces; Finish gives the digest of everything added.
class Md5 {
public:
    Md5();
    void Add(const void* bytes, size_t size);
    void Add(std::string_view bytes) { Add(bytes.data(), bytes.size()); }
    /// Pads, finishes and returns the digest; the hasher starts over afterwards.
    Md5Digest Finish();

private:
    void Block(const uint8_t* block);
    void Restart();

    uint32_t state_[4];
    uint64_t length_ = 0;  // bytes added so far
    uint8_t pending_[64];
    size_t pendingSize_ = 0;
};

/// The digest of `bytes` as they are.
Md5Digest Md5Of(std::string_view bytes);

/// Two lowercase hexadecimal digits per byte, in digest byte order (32 characters).
std::string Md5Hex(const Md5Digest& digest);

/// The lowercase hexadecimal digest of a UTF-8 text's bytes.
std::string Md5Hex(std::string_view utf8Text);

}  // namespace sb
