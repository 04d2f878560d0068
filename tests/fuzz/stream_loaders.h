// The classes whose stream form the program reads back (settings, kept components, cached
// replies), each under a short name. A class that gains a stream form gets a line in the table.
#pragma once

#include <span>
#include <string_view>

#include "base/object.h"

struct StreamLoader {
    std::string_view name;
    // A new default instance, owned by the caller.
    TesPtr<CTesObject> (*make)();
};

std::span<const StreamLoader> StreamLoaders();
