// The identifiers of the program's resources, shared by the .rc file and the code.
#pragma once

#define kAppIconId 1
#define kDrawingId 101
#define kDrawing2xId 102
