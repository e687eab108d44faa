/*
 * Computes MD5 digests over bytes that arrive in pieces of any size, and spells digests in
 * hexadecimal. Add hashes each 64-byte block as soon as it is complete and keeps the remainder in
 * pending_, so between calls fewer than 64 bytes wait there. Finish relies on that when it sizes
 * the padding, which it feeds through Add like ordinary input, and then restarts the hasher for
 * the next message.
 */
#include "platform/services/md5.h"

#include <cstring>

namespace sb {

namespace {

// Per-round shift amounts and the sine-derived constants of RFC 1321.
constexpr uint32_t kShift[64] = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
                                 14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                                 4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};

constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// n must lie in 1 to 31, as a shift by 32 is undefined; kShift holds 4 to 23.
constexpr uint32_t RotateLeft(uint32_t x, uint32_t n) { return (x << n) | (x >> (32 - n)); }

// Words are little-endian whatever the machine.
uint32_t ReadWord(const uint8_t* p) {
    // Each byte is widened before its shift; left as int, a high byte of 0x80 or more would be
    // shifted into the sign bit.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void WriteWord(uint32_t word, uint8_t* p) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(word >> (8 * i));
}

}  // namespace

Md5::Md5() { Restart(); }

void Md5::Restart() {
    // The starting words of RFC 1321. The old contents of pending_ may stay, since pendingSize_
    // says how much of it counts.
    state_[0] = 0x67452301;
    state_[1] = 0xefcdab89;
    state_[2] = 0x98badcfe;
    state_[3] = 0x10325476;
    length_ = 0;
    pendingSize_ = 0;
}

void Md5::Block(const uint8_t* block) {
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) m[i] = ReadWord(block + 4 * i);
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (uint32_t i = 0; i < 64; ++i) {
        uint32_t f, g;
        if (i < 16) {
            // Bit by bit, b selects between c (where set) and d (where clear).
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            // Every round reads all sixteen words, each in its own order; this one begins 1, 6,
            // 11, 0.
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // The sums are meant to wrap at 32 bits. This needs the old a and b, so it comes before
        // the variables move along.
        const uint32_t rotated = RotateLeft(a + f + kSine[i] + m[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = b + rotated;
    }
    // Adding to the previous state, not replacing it, makes the digest depend on every earlier
    // block.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

void Md5::Add(const void* bytes, size_t size) {
    // An empty piece may come with a null pointer, which memcpy must never see.
    if (size == 0) return;
    const auto* in = static_cast<const uint8_t*>(bytes);
    length_ += size;
    if (pendingSize_ > 0) {
        // Tops up the waiting block first: with 60 bytes pending and 10 arriving, 4 complete it
        // and the other 6 wait for the next call.
        const size_t take = size < 64 - pendingSize_ ? size : 64 - pendingSize_;
        std::memcpy(pending_ + pendingSize_, in, take);
        pendingSize_ += take;
        in += take;
        size -= take;
        if (pendingSize_ < 64) return;
        Block(pending_);
        pendingSize_ = 0;
    }
    // Whole blocks are hashed straight from the caller's memory, without a copy through pending_.
    for (; size >= 64; in += 64, size -= 64) Block(in);
    if (size > 0) std::memcpy(pending_, in, size);
    pendingSize_ = size;
}

Md5Digest Md5::Finish() {
    // A one bit, zeros up to 56 bytes into a block, then the length in bits (little-endian).
    const uint64_t bits = length_ * 8;
    static constexpr uint8_t kPadding[64] = {0x80};
    // Brings the last block to 56 bytes: 3 pending bytes get 53 more, while 60 get 60 and run on
    // into another block. The result is 1 to 64, so kPadding is long enough.
    const size_t padSize = pendingSize_ < 56 ? 56 - pendingSize_ : 120 - pendingSize_;
    // Add counts the padding into length_ too, which is why the bit count was taken beforehand.
    Add(kPadding, padSize);
    uint8_t lengthBytes[8];
    for (int i = 0; i < 8; ++i) lengthBytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    // These 8 bytes complete the block, so Add hashes it and state_ is final.
    Add(lengthBytes, 8);

    Md5Digest digest;
    for (int i = 0; i < 4; ++i) WriteWord(state_[i], digest.data() + 4 * i);
    Restart();
    return digest;
}

Md5Digest Md5Of(std::string_view bytes) {
    Md5 md5;
    md5.Add(bytes);
    return md5.Finish();
}

std::string Md5Hex(const Md5Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex(32, '0');
    for (size_t i = 0; i < digest.size(); ++i) {
        hex[2 * i] = kDigits[digest[i] >> 4];
        hex[2 * i + 1] = kDigits[digest[i] & 0xf];
    }
    return hex;
}

std::string Md5Hex(std::string_view utf8Text) { return Md5Hex(Md5Of(utf8Text)); }

}  // namespace sb
