// Rounds a decimal number to the nearest double with whole-number arithmetic alone: the
// number as a fraction of two big integers, a 64-bit quotient and the remainder as sticky bit.
#include "nearest_double.h"

#include <cmath>
#include <cstdint>

namespace tesavor {
namespace {

// A non-negative integer of up to 4160 bits in 32-bit limbs, least significant first. The
// largest the reader makes is 10^1124 shifted left by 63 + 31 + 32 bits, about 3860 bits.
class BigBinary {
 public:
  explicit BigBinary(std::uint32_t value) {
    limbs_[0] = value;
    used_ = value ? 1 : 0;
  }

  void MultiplyAdd(std::uint32_t factor, std::uint32_t add) {
    std::uint64_t carry = add;
    for (int i = 0; i < used_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry) limbs_[used_++] = static_cast<std::uint32_t>(carry);
    Trim();  // a factor of 0
  }

  void MultiplyByPowerOfTen(std::int64_t power) {
    for (; power >= 9; power -= 9) MultiplyAdd(1000000000u, 0);
    std::uint32_t rest = 1;
    for (; power > 0; --power) rest *= 10;
    if (rest > 1) MultiplyAdd(rest, 0);
  }

  void ShiftLeft(int bits) {
    if (used_ == 0 || bits == 0) return;
    const int whole = bits / 32;
    const int part = bits % 32;
    limbs_[used_ + whole] = 0;
    for (int i = used_ - 1; i >= 0; --i) {
      const std::uint64_t wide = std::uint64_t{limbs_[i]} << part;
      limbs_[i + whole + 1] |= static_cast<std::uint32_t>(wide >> 32);
      limbs_[i + whole] = static_cast<std::uint32_t>(wide);
    }
    for (int i = 0; i < whole; ++i) limbs_[i] = 0;
    used_ += whole + 1;
    Trim();
  }

  void Subtract(const BigBinary& other) {  // other must not be larger
    std::int64_t borrow = 0;
    for (int i = 0; i < used_; ++i) {
      std::int64_t difference = std::int64_t{limbs_[i]} - borrow - (i < other.used_ ? other.limbs_[i] : 0);
      borrow = difference < 0;
      limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    Trim();
  }

  bool NotBelow(const BigBinary& other) const {
    if (used_ != other.used_) return used_ > other.used_;
    for (int i = used_ - 1; i >= 0; --i)
      if (limbs_[i] != other.limbs_[i]) return limbs_[i] > other.limbs_[i];
    return true;
  }

  int BitLength() const {
    if (used_ == 0) return 0;
    int bits = 32 * (used_ - 1);
    for (std::uint32_t top = limbs_[used_ - 1]; top; top >>= 1) ++bits;
    return bits;
  }

  bool IsZero() const { return used_ == 0; }
  int Limbs() const { return used_; }
  std::uint32_t Limb(int i) const { return i >= 0 && i < used_ ? limbs_[i] : 0; }

 private:
  void Trim() {
    while (used_ > 0 && limbs_[used_ - 1] == 0) --used_;
  }

  std::uint32_t limbs_[130] = {};  // two to spare for a shift's carry
  int used_;
};

}  // namespace

double NearestDouble(const char* digits, int count, std::int64_t exponent) {
  // The number has count + exponent digits before the point. From 10^309 up it is beyond the
  // largest double; below 10^-324 it is nearer zero than the smallest.
  const std::int64_t wholeDigits = count + exponent;
  if (wholeDigits > 309) return HUGE_VAL;
  if (wholeDigits < -323) return 0;

  // number = top / bottom, both whole.
  BigBinary top(0);
  int i = 0;
  for (; i + 9 <= count; i += 9) {
    std::uint32_t chunk = 0;
    for (int j = 0; j < 9; ++j) chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i + j] - '0');
    top.MultiplyAdd(1000000000u, chunk);
  }
  for (; i < count; ++i) top.MultiplyAdd(10, static_cast<std::uint32_t>(digits[i] - '0'));
  BigBinary bottom(1);
  if (exponent >= 0)
    top.MultiplyByPowerOfTen(exponent);
  else
    bottom.MultiplyByPowerOfTen(-exponent);

  // Scaled by 2^shift the quotient lies in [2^62, 2^64): two 32-bit digits.
  const int shift = 63 - (top.BitLength() - bottom.BitLength());
  if (shift >= 0)
    top.ShiftLeft(shift);
  else
    bottom.ShiftLeft(-shift);
  // Long division a 32-bit digit at a time. With the divisor's top bit set, the guess
  // from the remainder's top two digits over the divisor's top digit is at most two too big.
  const int normal = (32 - bottom.BitLength() % 32) % 32;
  top.ShiftLeft(normal);
  bottom.ShiftLeft(normal);
  const int n = bottom.Limbs();
  std::uint64_t quotient = 0;
  for (int j = 1; j >= 0; --j) {
    BigBinary part = bottom;
    part.ShiftLeft(32 * j);
    const std::uint64_t high = std::uint64_t{top.Limb(n + j)} << 32 | top.Limb(n + j - 1);
    std::uint64_t guess = high / bottom.Limb(n - 1);
    if (guess > 0xFFFFFFFFu) guess = 0xFFFFFFFFu;
    BigBinary product = part;
    product.MultiplyAdd(static_cast<std::uint32_t>(guess), 0);
    while (!top.NotBelow(product)) {
      --guess;
      product.Subtract(part);
    }
    top.Subtract(product);
    quotient = quotient << 32 | guess;
  }
  const bool remainder = !top.IsZero();

  // number = (quotient + remainder) * 2^-shift. A normal double keeps 53 bits; below 2^-1022
  // fewer, down to none at all for a number under the smallest subnormal.
  int length = 0;
  for (std::uint64_t q = quotient; q; q >>= 1) ++length;
  const int binaryExponent = length - 1 - shift;
  int kept = binaryExponent + 1075;
  if (kept > 53) kept = 53;
  if (kept < 0) return 0;
  const int dropped = length - kept;
  const std::uint64_t mantissa = kept ? quotient >> dropped : 0;
  const bool half = (quotient >> (dropped - 1)) & 1;
  const bool below = remainder || (quotient & ((std::uint64_t{1} << (dropped - 1)) - 1)) != 0;
  const std::uint64_t rounded = mantissa + (half && (below || (mantissa & 1)));
  return std::ldexp(static_cast<double>(rounded), dropped - shift);
}

}  // namespace tesavor
