// What the program does on a fatal C++ error (an exception nobody catches): it ends at once.
// A GUI program has no console to print the error's type on, so the standard library's
// printing handler, with its name demangler (some 45 KB), is replaced by this one.
#include <cstdlib>

namespace __gnu_cxx {

[[noreturn]] void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
