// The exact decimal expansion of a float, rounded to a few significant digits.
#include "float_digits.h"

#include <cstdint>
#include <cstring>

namespace tesavor {
namespace {

// A non-negative integer in base 10^9, least significant limb first. A float's exact value
// is m * 2^e with m below 2^24 and e from -149 to 104: m * 5^149 and m * 2^104 both fit.
class BigDecimal {
 public:
  explicit BigDecimal(std::uint32_t value) {
    limbs_[0] = value % kBase;
    limbs_[1] = value / kBase;
    used_ = limbs_[1] ? 2 : 1;
  }

  void Multiply(std::uint32_t factor) {  // factor below 2^32
    std::uint64_t carry = 0;
    for (int i = 0; i < used_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry) {
      limbs_[used_++] = static_cast<std::uint32_t>(carry % kBase);
      carry /= kBase;
    }
  }

  // Writes the decimal digits, most significant first, without leading zeros; gives the count.
  int Write(char* out) const {
    int length = 0;
    char top[9];
    int topLength = 0;
    for (std::uint32_t v = limbs_[used_ - 1]; v; v /= 10) top[topLength++] = '0' + v % 10;
    while (topLength) out[length++] = top[--topLength];
    for (int i = used_ - 2; i >= 0; --i) {
      std::uint32_t v = limbs_[i];
      for (int d = 8; d >= 0; --d, v /= 10) out[length + d] = '0' + v % 10;
      length += 9;
    }
    return length;
  }

  static constexpr int kMaxDigits = 16 * 9;

 private:
  static constexpr std::uint32_t kBase = 1000000000;
  std::uint32_t limbs_[16] = {};
  int used_;
};

}  // namespace

FloatDigits RoundedDigits(float value, int significant) {
  std::uint32_t bits;  // std::bit_cast is not in every C++ library the builds use
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>(bits >> 23 & 0xFF);
  std::uint32_t mantissa = bits & 0x7FFFFF;
  int exponent = -149;
  if (biased != 0) {
    mantissa |= 0x800000;
    exponent = biased - 150;
  }

  // The exact value as an integer times a power of ten: m * 2^e, or m * 5^-e * 10^e.
  BigDecimal number(mantissa);
  int tenPower = 0;
  if (exponent > 0) {
    for (int left = exponent; left > 0; left -= 31) number.Multiply(1u << (left < 31 ? left : 31));
  } else if (exponent < 0) {
    constexpr std::uint32_t kFivePowers[14] = {1,       5,        25,        125,       625,
                                               3125,    15625,    78125,     390625,    1953125,
                                               9765625, 48828125, 244140625, 1220703125};
    for (int left = -exponent; left > 0; left -= 13) number.Multiply(kFivePowers[left < 13 ? left : 13]);
    tenPower = exponent;
  }
  char all[BigDecimal::kMaxDigits];
  const int length = number.Write(all);

  FloatDigits result{};
  result.Negative = (bits >> 31) != 0;
  result.Exponent = length - 1 + tenPower;
  int count = length < significant ? length : significant;
  for (int i = 0; i < count; ++i) result.Digits[i] = all[i];

  if (length > significant) {
    // Round to nearest; exactly half way goes to the even digit.
    const char first = all[significant];
    bool restNonZero = false;
    for (int i = significant + 1; i < length && !restNonZero; ++i) restNonZero = all[i] != '0';
    const bool up = first > '5' || (first == '5' && (restNonZero || (all[significant - 1] - '0') % 2));
    if (up) {
      int i = count - 1;
      while (i >= 0 && result.Digits[i] == '9') result.Digits[i--] = '0';
      if (i >= 0) {
        ++result.Digits[i];
      } else {  // 9...9 rounded up to 10...0
        result.Digits[0] = '1';
        ++result.Exponent;
      }
    }
  }
  while (count > 1 && result.Digits[count - 1] == '0') --count;
  result.Count = count;
  return result;
}

}  // namespace tesavor
