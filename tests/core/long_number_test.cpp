// Long and awkward numbers that a user of the core library may hand the reader, each of which
// must read as the double nearest to it, to the bit, on every build.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__GLIBC__)
#include <locale.h>
#include <stdlib.h>
#endif

#include "tesavor/core.h"

namespace tesavor {
namespace {

struct LongNumber {
  std::u16string_view text;
  std::uint64_t bits;  // of the double the text must read as
};

// The bits are what glibc's strtod gives for each text in the "C" locale: it reads any length
// exactly. The Linux builds check them against it again; the Windows build under wine and the
// web build, with another C library whose reading is not the measure, take them as written.
constexpr LongNumber kLongNumbers[] = {
    // 17 to 20 significant digits: more than the plain-digits reading of an entry takes, past
    // what a 64-bit integer holds, and texts whose digits do not fit a double, so that
    // rounding the digits to a double first and then scaling them would round twice.
    {u"12345678901234567", 0x4345EE2A2EB5A5C4},
    {u"123456789012345678", 0x437B69B4BA630F35},
    {u"1234567890123456789", 0x43B12210F47DE981},
    {u"12345678901234567890", 0x43E56A95319D63E1},
    {u"9223372036854775807", 0x43E0000000000000},
    {u"9223372036854775808", 0x43E0000000000000},
    {u"9999999999999999999", 0x43E158E460913D00},
    {u"18446744073709551615", 0x43F0000000000000},
    {u"18446744073709551616", 0x43F0000000000000},
    {u"99999999999999999999", 0x4415AF1D78B58C40},
    {u"36028797018963967", 0x4360000000000000},
    {u"1234567890.1234567", 0x41D26580B487E6B7},
    {u"0.12345678901234567890", 0x3FBF9ADD3746F65F},
    {u"3.1415926535897932385", 0x400921FB54442D18},
    {u"2.7182818284590452354", 0x4005BF0A8B145769},
    {u"47.000000000000000001", 0x4047800000000000},
    {u"7559325065857098.5", 0x433ADB2A854AC84A},
    {u"274705387749836910", 0x438E7F98C1F5B843},
    {u"582935433131041.975", 0x43009169DB59A110},
    {u"70112249407543.18728", 0x42CFE223DC341B98},
    {u"0.0009373774829608166348", 0x3F4EB74AD110BE9E},
    {u"0.0000014638672660097707", 0x3EB88F43149B8B24},
    {u"8028406.7808399656", 0x415EA03DB1F94831},
    {u"97.2648365379174342", 0x405850F314F3490A},
    {u"96.62793292303575657", 0x405828300D92214C},
    {u"662243257364597547000", 0x4441F33C56EDD137},
    {u"2158207388135258212000", 0x445D3FC93A35846B},
    // Half way between two doubles: the even one wins, from 2^49 to 2^64.
    {u"9007199254740993", 0x4340000000000000},
    {u"9007199254740995", 0x4340000000000002},
    {u"18014398509481986", 0x4350000000000000},
    {u"18014398509481990", 0x4350000000000002},
    {u"9223372036854776832", 0x43E0000000000000},
    {u"9223372036854778880", 0x43E0000000000002},
    {u"18446744073709550592", 0x43F0000000000000},
    {u"18446744073709553664", 0x43F0000000000000},
    {u"4503599627370496.5", 0x4330000000000000},
    {u"4503599627370497.5", 0x4330000000000002},
    {u"2251799813685248.25", 0x4320000000000000},
    {u"2251799813685248.75", 0x4320000000000002},
    {u"1125899906842624.125", 0x4310000000000000},
    {u"562949953421312.0625", 0x4300000000000000},
    // A whole number up to 2^53 times or over a power of ten, where an x87 that rounds the
    // exact result to 64 bits first lands on the half way point between two doubles and
    // rounds again to the wrong one.
    {u"0.0000000000291", 0x3DBFFEEBFC8B81B5},
    {u"0.00000491", 0x3ED4981285E98E79},
    {u"0.000008033", 0x3EE0D8AF1CFD559B},
    {u"0.023016", 0x3F9791819D2391D5},
    {u"0.7432338", 0x3FE7C8924009048B},
    {u"5.517401", 0x401611D19157ABB9},
    {u"0.0131829", 0x3F8AFFA2E2EE7741},
    {u"977640000000000000000000000", 0x4589457A94C3742D},
    {u"38839900000000000000000000", 0x4540105599569F2D},
    {u"5000188000000000000000000000", 0x45B0280EFE9F2E1F},
    {u"4774103545562027000000", 0x44702CDFEF8676D9},
    {u"5338329336.166924", 0x41F3E3070F82ABB9},
    {u"694552951.096322", 0x41C4B304BB8C5447},
    {u"7013.715805631075", 0x40BB65B73F09AFC3},
    {u"9841.4906089479", 0x40C338BECC46252D},
    // Whole numbers at 2^53 and beyond, some of them exact doubles, some not, up to 10^23;
    // the last two are a few digits times 10^22 and 10^20 that come to less than 2^53 when
    // the scaling wraps around 2^64.
    {u"9007199254740991", 0x433FFFFFFFFFFFFF},
    {u"9007199254740992", 0x4340000000000000},
    {u"9007199254740992.0", 0x4340000000000000},
    {u"9007199254740991.000", 0x433FFFFFFFFFFFFF},
    {u"90071992547409920", 0x4374000000000000},
    {u"90071992547409910", 0x4373FFFFFFFFFFFF},
    {u"4503599627370497000", 0x43CF400000000002},
    {u"9007199254740993000", 0x43DF400000000001},
    {u"4611686018427387904", 0x43D0000000000000},
    {u"10000000000000000000000", 0x4480F0CF064DD592},
    {u"50000000000000000000000", 0x44A52D02C7E14AF6},
    {u"100000000000000000000000", 0x44B52D02C7E14AF6},
    {u"9999999999999999999999", 0x4480F0CF064DD592},
    {u"123456789012345678900000", 0x44BA249B1F10A06D},
    {u"11970000000000000000000000", 0x4523CD7E001E7BE7},
    {u"251300000000000000000000", 0x44CA9B8009BDC4B8},
    // A tenth, a hundredth and so on to 10^-22: one division by each power of ten a double
    // holds exactly, where the digits allow it.
    {u"0.1", 0x3FB999999999999A},
    {u"0.01", 0x3F847AE147AE147B},
    {u"0.001", 0x3F50624DD2F1A9FC},
    {u"0.0001", 0x3F1A36E2EB1C432D},
    {u"0.00001", 0x3EE4F8B588E368F1},
    {u"0.000001", 0x3EB0C6F7A0B5ED8D},
    {u"0.0000001", 0x3E7AD7F29ABCAF48},
    {u"0.00000001", 0x3E45798EE2308C3A},
    {u"0.000000001", 0x3E112E0BE826D695},
    {u"0.0000000001", 0x3DDB7CDFD9D7BDBB},
    {u"0.00000000001", 0x3DA5FD7FE1796495},
    {u"0.000000000001", 0x3D719799812DEA11},
    {u"0.0000000000001", 0x3D3C25C268497682},
    {u"0.00000000000001", 0x3D06849B86A12B9B},
    {u"0.000000000000001", 0x3CD203AF9EE75616},
    {u"0.0000000000000001", 0x3C9CD2B297D889BC},
    {u"0.00000000000000001", 0x3C670EF54646D497},
    {u"0.000000000000000001", 0x3C32725DD1D243AC},
    {u"0.0000000000000000001", 0x3BFD83C94FB6D2AC},
    {u"0.00000000000000000001", 0x3BC79CA10C924223},
    {u"0.000000000000000000001", 0x3B92E3B40A0E9B4F},
    {u"0.0000000000000000000001", 0x3B5E392010175EE6},
    // Long fractions, beside the half way points above 0.1, 4.7, 0.00001 and 1: the digit
    // that decides comes after the 19th.
    {u"0.100000000000000012490009027033011079765856266021728515625", 0x3FB999999999999A},
    {u"0.100000000000000012490009027033011079765856266021728515626", 0x3FB999999999999B},
    {u"0.10000000000000001249", 0x3FB999999999999A},
    {u"0.10000000000000001250", 0x3FB999999999999B},
    {u"4.700000000000000621724893790087662637233734130859375", 0x4012CCCCCCCCCCCE},
    {u"4.7000000000000006217", 0x4012CCCCCCCCCCCD},
    {u"4.7000000000000006218", 0x4012CCCCCCCCCCCE},
    {u"0.0000100000000000000016650634863946134345269456389360129833221435546875",
     0x3EE4F8B588E368F2},
    {u"0.000010000000000000001665", 0x3EE4F8B588E368F1},
    {u"0.000010000000000000001666", 0x3EE4F8B588E368F2},
    {u"1.00000000000000011102230246251565404236316680908203125", 0x3FF0000000000000},
    {u"1.0000000000000001110", 0x3FF0000000000000},
    {u"1.0000000000000001111", 0x3FF0000000000001},
};

std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

double ValueOf(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string Described(std::uint64_t bits) {
  const double value = ValueOf(bits);
  char text[64];
  std::snprintf(text, sizeof text, "0x%016llX (%.17g)", static_cast<unsigned long long>(bits),
                value);
  return text;
}

std::uint64_t BitsOf(double value) {  // through memory, so that an x87 register's extra bits go
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

TEST(ReadNumber, LongNumbersReadAsTheNearestDouble) {
  constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
  for (const LongNumber& number : kLongNumbers) {
    const std::uint64_t read = BitsOf(ReadNumber(number.text));
    EXPECT_EQ(read, number.bits) << Narrow(number.text) << " reads as " << Described(read)
                                 << ", expected " << Described(number.bits);
    // As a caller compares it at once: on the x87 the number comes back in a register that
    // is wider than a double, and only a double may come back in it.
    EXPECT_TRUE(ReadNumber(number.text) == ValueOf(number.bits))
        << Narrow(number.text) << " compared as it comes back is not " << Described(number.bits);
    const std::u16string negative = u"-" + std::u16string(number.text);
    const std::uint64_t readNegative = BitsOf(ReadNumber(negative));
    EXPECT_EQ(readNegative, number.bits | kSign)
        << Narrow(negative) << " reads as " << Described(readNegative);
  }
}

#if defined(__GLIBC__)
TEST(ReadNumber, LongNumbersExpectWhatGlibcStrtodReads) {
  const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  ASSERT_NE(c, locale_t{});
  for (const LongNumber& number : kLongNumbers) {
    const std::uint64_t strtod = BitsOf(strtod_l(Narrow(number.text).c_str(), nullptr, c));
    EXPECT_EQ(strtod, number.bits) << "the table's bits for " << Narrow(number.text)
                                   << " should be strtod's " << Described(strtod);
  }
  freelocale(c);
}
#endif

}  // namespace
}  // namespace tesavor
