// The first picture of a GIF decoded into 32-bit pixels: the drawing at its own size needs no
// image library, so the first frame loads none.
#include "gif.h"

#include <array>

namespace tesavor::platform::win32 {
namespace {

// Reads the LZW codes of an image's sub-blocks, least significant bit first.
class CodeReader {
 public:
  CodeReader(const BYTE* data, std::size_t size, std::size_t at)
      : data_(data), size_(size), at_(at) {}

  // The next code of the given width; -1 once the data has ended.
  int Next(int width) {
    while (bits_ < width) {
      if (left_ == 0) {
        if (at_ >= size_ || data_[at_] == 0) return -1;
        left_ = data_[at_++];
      }
      if (at_ >= size_) return -1;
      buffer_ |= static_cast<UINT32>(data_[at_++]) << bits_;
      bits_ += 8;
      --left_;
    }
    const int code = static_cast<int>(buffer_ & ((1u << width) - 1));
    buffer_ >>= width;
    bits_ -= width;
    return code;
  }

 private:
  const BYTE* data_;
  std::size_t size_;
  std::size_t at_;
  std::size_t left_ = 0;  // bytes left in the current sub-block
  UINT32 buffer_ = 0;
  int bits_ = 0;
};

// The colour indexes of width by height pixels, in the order the data holds them.
std::optional<std::vector<BYTE>> DecodeLzw(CodeReader& reader, int minimumSize,
                                           std::size_t count) {
  if (minimumSize < 2 || minimumSize > 8) return std::nullopt;
  constexpr int kCodes = 4096;
  std::array<short, kCodes> prefix{};
  std::array<BYTE, kCodes> suffix{};
  std::array<BYTE, kCodes> first{};
  const int clear = 1 << minimumSize;
  const int end = clear + 1;
  for (int code = 0; code < clear; ++code) {
    suffix[code] = first[code] = static_cast<BYTE>(code);
    prefix[code] = -1;
  }
  std::vector<BYTE> out;
  out.reserve(count);
  std::array<BYTE, kCodes> stack{};
  int width = minimumSize + 1;
  int next = clear + 2;
  int previous = -1;
  while (out.size() < count) {
    const int code = reader.Next(width);
    if (code < 0) return std::nullopt;
    if (code == clear) {
      width = minimumSize + 1;
      next = clear + 2;
      previous = -1;
      continue;
    }
    if (code == end) break;
    if (previous < 0) {
      if (code >= clear) return std::nullopt;
      out.push_back(static_cast<BYTE>(code));
      previous = code;
      continue;
    }
    if (code > next || (code == next && next >= kCodes)) return std::nullopt;
    if (next < kCodes) {
      // The new entry: the previous string and the first character of this one (of itself,
      // when this code is the entry being made).
      prefix[next] = static_cast<short>(previous);
      suffix[next] = code == next ? first[previous] : first[code];
      first[next] = first[previous];
      ++next;
      if (next == (1 << width) && width < 12) ++width;
    }
    int depth = 0;
    for (int at = code; at >= 0; at = prefix[at]) stack[depth++] = suffix[at];
    while (depth > 0 && out.size() < count) out.push_back(stack[--depth]);
    previous = code;
  }
  if (out.size() < count) out.resize(count, 0);
  return out;
}

// The rows of an interlaced image in the order the data holds them.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  constexpr int kStart[] = {0, 4, 2, 1};
  constexpr int kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
  }
  return rows;
}

UINT32 Opaque(const BYTE* rgb) {
  return 0xFF000000u | (UINT32{rgb[0]} << 16) | (UINT32{rgb[1]} << 8) | rgb[2];
}

}  // namespace

std::optional<GifPixels> DecodeGif(const BYTE* data, std::size_t size) {
  if (!data || size < 13 || data[0] != 'G' || data[1] != 'I' || data[2] != 'F') {
    return std::nullopt;
  }
  GifPixels gif;
  gif.Width = data[6] | (data[7] << 8);
  gif.Height = data[8] | (data[9] << 8);
  const BYTE packed = data[10];
  std::size_t at = 13;
  const BYTE* globalTable = nullptr;
  int globalEntries = 0;
  if (packed & 0x80) {
    globalEntries = 1 << ((packed & 7) + 1);
    globalTable = data + at;
    at += 3u * globalEntries;
  }
  int transparent = -1;
  while (at < size && data[at] == 0x21) {  // extensions before the picture
    if (at + 2 >= size) return std::nullopt;
    const BYTE label = data[at + 1];
    at += 2;
    if (label == 0xF9 && data[at] == 4 && at + 4 < size && (data[at + 1] & 1)) {
      transparent = data[at + 4];
    }
    while (at < size && data[at] != 0) at += data[at] + 1u;
    ++at;
  }
  if (at + 10 > size || data[at] != 0x2C) return std::nullopt;
  const int left = data[at + 1] | (data[at + 2] << 8);
  const int top = data[at + 3] | (data[at + 4] << 8);
  const int width = data[at + 5] | (data[at + 6] << 8);
  const int height = data[at + 7] | (data[at + 8] << 8);
  const BYTE imagePacked = data[at + 9];
  at += 10;
  const BYTE* table = globalTable;
  int entries = globalEntries;
  if (imagePacked & 0x80) {
    entries = 1 << ((imagePacked & 7) + 1);
    table = data + at;
    at += 3u * entries;
  }
  if (!table || at >= size || gif.Width <= 0 || gif.Height <= 0) return std::nullopt;
  const int minimumSize = data[at++];
  CodeReader reader(data, size, at);
  const auto indexes =
      DecodeLzw(reader, minimumSize, static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (!indexes) return std::nullopt;
  gif.Argb.assign(static_cast<std::size_t>(gif.Width) * static_cast<std::size_t>(gif.Height), 0);
  const std::vector<int> rows = RowOrder(height, (imagePacked & 0x40) != 0);
  for (int row = 0; row < height; ++row) {
    const int y = top + rows[static_cast<std::size_t>(row)];
    if (y < 0 || y >= gif.Height) continue;
    for (int x = 0; x < width; ++x) {
      const int index = (*indexes)[static_cast<std::size_t>(row) * width + x];
      if (left + x >= gif.Width || index == transparent || index >= entries) continue;
      gif.Argb[static_cast<std::size_t>(y) * gif.Width + left + x] = Opaque(table + 3 * index);
    }
  }
  return gif;
}

}  // namespace tesavor::platform::win32
