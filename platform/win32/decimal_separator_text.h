// How the text of the regional setting's decimal separator becomes the separator the program
// writes.
#pragma once

namespace tesavor::platform::win32 {

// The separator for the text GetLocaleInfoW gave, length as it gives it (the closing NUL
// counted; 0 where it failed): the one character the text holds, or a period where it holds
// none, more than one, half of a surrogate pair, or a digit, which would read as part of the
// number ("4.7" written "477").
char16_t SeparatorFromLocaleText(const wchar_t* text, int length);

}  // namespace tesavor::platform::win32
