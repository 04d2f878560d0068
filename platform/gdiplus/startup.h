// Starting and shutting down GDI+. Every GDI+ function that makes or uses an object answers
// GdiplusNotInitialized while no start-up token is live; deleting objects always works.
#pragma once

#include <cstdint>

#include "platform/gdiplus/types.h"

namespace plat {

struct GdiplusStartupInput {
    uint32_t GdiplusVersion = 1;  // 1 is the only version there is
};

// Starts GDI+ (again) and hands out a token for the matching shutdown; each start needs its
// own shutdown. A missing input or token is InvalidParameter, another version
// UnsupportedGdiplusVersion.
GpStatus GdiplusStartup(uintptr_t* token, const GdiplusStartupInput* input, void* output);
// Ends the start that gave the token; unknown tokens are ignored.
void GdiplusShutdown(uintptr_t token);

}  // namespace plat
