// Preloaded into a test program: refuses every thread asked for through the C++ library, as a
// process at its limit of threads is refused, and lets Qt's own threads be made. The program's
// only such thread is the one that reads the font configuration ahead.
#include <dlfcn.h>
#include <pthread.h>

#include <cerrno>
#include <cstring>

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*start)(void*), void* argument) {
  using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const auto next = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
  Dl_info caller;
  if (dladdr(__builtin_return_address(0), &caller) != 0 && caller.dli_fname != nullptr &&
      std::strstr(caller.dli_fname, "libstdc++") != nullptr)
    return EAGAIN;
  return next(thread, attributes, start, argument);
}
