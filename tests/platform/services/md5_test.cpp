/*
 * Compares MD5 digests with known values and checks that feeding a text in pieces changes nothing.
 * The parameterized cases all run through one test body that hashes a whole string to hex, while
 * the later tests drive the incremental hasher with Add and Finish. One hasher object serves
 * several texts in a row there, so those checks also depend on Finish leaving it ready for a new
 * text.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/services/md5.h"
#include "support/case_name.h"

namespace sb {
namespace {

struct DigestCase {
    const char* name;
    std::string text;
    const char* hex;
    // googletest finds this overload when it prints a parameter, so a case shows up by its name
    // instead of as a dump of the struct.
    friend void PrintTo(const DigestCase& c, std::ostream* os) { *os << c.name; }
};

// Holds no state of its own; the suites below supply the cases. For the padding lengths, MD5
// appends one marker byte and an 8-byte length: 55 + 1 + 8 = 64 fills one block exactly, while 56
// bytes already need a second. The same step comes one block later, between 119 and 120.
class Md5DigestTest : public ::testing::TestWithParam<DigestCase> {};

TEST_P(Md5DigestTest, MatchesTheReferenceDigest) { EXPECT_EQ(Md5Hex(GetParam().text), GetParam().hex); }

// The RFC 1321 test suite.
INSTANTIATE_TEST_SUITE_P(
    Rfc1321, Md5DigestTest,
    ::testing::Values(DigestCase{"Empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
                      DigestCase{"A", "a", "0cc175b9c0f1b6a831c399e269772661"},
                      DigestCase{"Abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
                      DigestCase{"MessageDigest", "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                      DigestCase{"Alphabet", "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
                      DigestCase{"LettersAndDigits", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                                 "d174ab98d277d9f5a5611c2c9f419d9f"},
                      DigestCase{"EightyDigits",
                                 "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                                 "57edf4a22be3c955ac49da2e2107b67a"}),
    CaseName());

// Lengths where the padding and the length field move into a second block; digests from md5sum.
INSTANTIATE_TEST_SUITE_P(
    PaddingBoundaries, Md5DigestTest,
    ::testing::Values(DigestCase{"X55", std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
                      DigestCase{"X56", std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
                      DigestCase{"X57", std::string(57, 'x'), "693037871c4a9d3d8685018905cb530a"},
                      DigestCase{"X63", std::string(63, 'x'), "7dc2ca208106a2f703567bdff99d8981"},
                      DigestCase{"X64", std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
                      DigestCase{"X65", std::string(65, 'x'), "1bc932052302d074bdec39795fe00cf6"},
                      DigestCase{"X119", std::string(119, 'x'), "ab347a5f68c8a443cfcddc633f12c24f"},
                      DigestCase{"X120", std::string(120, 'x'), "fb98667f98096de92620b64f46e1c5b5"}),
    CaseName());

// The bytes of a multi-byte UTF-8 text are hashed as they are (42 bytes, 2- to 4-byte sequences).
INSTANTIATE_TEST_SUITE_P(Utf8, Md5DigestTest,
                         ::testing::Values(DigestCase{
                             "MultiByte",
                             "Klinge \xc3\xbc"
                             "ber D\xc3\xa4"
                             "cher \xe2\x80\x94 "
                             "\xe5\x88\x80\xe3\x81\xae\xe9\x81\x93 \xf0\x9f\x97\xa1\xef\xb8\x8f",
                             "76db95370fccbbafcb1bfa50c30a5d37"}),
                         CaseName());

TEST(Md5, PiecesGiveTheDigestOfTheWhole) {
    std::string text;
    // 130 bytes make two full 64-byte blocks and 2 bytes more. The characters run from '!' to 'z'
    // and repeat after 90, not 64, so the two blocks differ and swapping them would change the
    // digest.
    for (int i = 0; i < 130; ++i) text += static_cast<char>('!' + i % 90);
    const Md5Digest whole = Md5Of(text);
    Md5 md5;
    // Both ends are included: split 0 makes the first piece empty and split 130 the second.
    for (size_t split = 0; split <= text.size(); ++split) {
        // The piece is a temporary string that dies with this statement, so Add has to take in its
        // bytes before it returns.
        md5.Add(text.substr(0, split));
        md5.Add(text.substr(split));
        EXPECT_EQ(md5.Finish(), whole) << "split at " << split;
    }
    // One byte at a time, and Finish started the hasher over for the next text.
    for (char c : text) md5.Add(&c, 1);
    EXPECT_EQ(md5.Finish(), whole);
    // Empty pieces, also a null view in the middle of a block, add nothing.
    md5.Add(text.substr(0, 3));
    md5.Add(std::string_view());
    md5.Add(nullptr, 0);
    md5.Add(text.substr(3));
    EXPECT_EQ(md5.Finish(), whole);
}

TEST(Md5, HexIsThirtyTwoLowercaseDigitsInByteOrder) {
    Md5Digest digest{};
    // Multiplying by 17 repeats the hex digit: 1 gives 0x11 and 15 gives 0xff, the largest value a
    // byte holds. Each byte is then recognizable by its place in the text.
    for (size_t i = 0; i < digest.size(); ++i) digest[i] = static_cast<uint8_t>(i * 17);
    EXPECT_EQ(Md5Hex(digest), "00112233445566778899aabbccddeeff");
}

}  // namespace
}  // namespace sb
