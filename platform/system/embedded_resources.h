// The table of resources compiled into the program (generated from `resources/` at build time;
// private to the layer).
#pragma once

#include <cstddef>

namespace plat::embedded {

struct Resource {
    int id;
    const unsigned char* data;
    const std::size_t* size;
};

// Sorted by ascending id; kResourceCount entries are valid.
extern const Resource kResources[];
extern const std::size_t kResourceCount;

}  // namespace plat::embedded
