// Decodes one code through the core alone; exits 0 when the caption is right.
#include <cstdio>

#include "tesavor/core.h"

int main() {
  tesavor::Reading reading = tesavor::InitialReading();
  const auto caption = tesavor::DecodeEntry(reading, u"473", u'.');
  const bool right = caption && *caption == u"47nF" && reading.Value == 47;
  std::puts(right ? "473 -> 47nF" : "473 decoded wrongly");
  return right ? 0 : 1;
}
