// The functions of the DOM library (dom/) that the C++ side calls, and the small conversions
// their arguments need.
// Texts cross as UTF-16 pointers with their length, names as ASCII, colours as 0xRRGGBB.
#pragma once

#include <cstdint>
#include <string_view>

#include "tesavor/platform/geometry.h"
#include "tesavor/platform/window.h"

extern "C" {
int tw_window_create(void* cookie, const char* name, int nameLength, const char16_t* title,
                     int titleLength, int width, int height, int tool, int dialog, int ownerId);
void tw_window_show(int id);
void tw_window_close(int id);
void tw_node_remove(int id);
int tw_label_create(void* cookie, int windowId, const char* name, int nameLength, int x, int y,
                    int w, int h, int fontPx, int bold, int rgb, int center, int sizing,
                    int upArrow, int link, const char16_t* accessible, int accessibleLength);
void tw_label_set_caption(int id, const char16_t* caption, int length);
void tw_label_announce(int id, const char16_t* message, int length);
void tw_clickable(int id);
int tw_picture_create(void* cookie, int windowId, const char* name, int nameLength, int x,
                      int y, int w, int h, int image, int button, const char16_t* accessible,
                      int accessibleLength);
void tw_picture_set_image(int id, int image);
int tw_line_create(int windowId, int x1, int y1, int x2, int y2, int rgb);
int tw_entry_create(void* cookie, int windowId, const char* name, int nameLength, int x, int y,
                    int w, int h, const char16_t* text, int textLength, int maxLength, int center,
                    int background, int foreground, int fontPx, int bold,
                    const char16_t* accessible, int accessibleLength);
void tw_entry_set_caret(int id, int position);
void tw_entry_focus(int id);
void tw_entry_set_description(int id, const char16_t* text, int length);
void tw_message_show(int ownerId, const char16_t* title, int titleLength, const char16_t* text,
                     int textLength, int style);
void tw_open_document(const char16_t* address, int length);
int tw_decimal_separator();
void tw_app_ready();
void tw_text_buffer_init(char16_t* buffer, int length);
}

namespace tesavor::platform {

namespace web {

inline int Length(std::u16string_view text) { return static_cast<int>(text.size()); }
inline int Length(std::string_view text) { return static_cast<int>(text.size()); }
inline int ToColor(Rgb color) { return color.R << 16 | color.G << 8 | color.B; }

// The element id of the window a control is placed on.
int WindowId(const Window& window);

}  // namespace web
}  // namespace tesavor::platform
