// The application instance's resource operations: the bytes of an embedded resource, and pictures
// decoded from a resource or from bytes into GDI bitmaps.
#pragma once

#include <cstdint>

#include "base/mem.h"
#include "platform/system/resources.h"
#include "platform/window/types.h"

class CTesAppInstance {
public:
    // Copies the bytes of resource `id` of `type` into `out` and returns 1. Id 0 gives 1 and no
    // bytes; a missing resource, or a type other than RT_RCDATA (the only one the program holds),
    // gives 0 and no bytes.
    static int32_t LoadResource(int32_t id, CTesMem& out, int32_t type = plat::RT_RCDATA);

    // The RCDATA resource `id` decoded as a picture (PNG or BMP) into a new bitmap the caller
    // deletes; null when the resource is missing or cannot be decoded.
    static plat::HBITMAP LoadResourceImage(int32_t id);

    // Picture bytes (PNG or BMP) decoded into a new bitmap the caller deletes; null for bytes
    // that do not decode.
    static plat::HBITMAP ImageFromBytes(const CTesMem& bytes);
};
