// The program's embedded resources: files of `resources/` compiled into the program, each
// under the numeric id its file name starts with (SVG icons, PNG pictures).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/window/types.h"

namespace plat {

// The resource type that every embedded resource has (raw data).
inline constexpr int RT_RCDATA = 10;

// Whether the program holds resource `id`.
bool HasResource(int id);

// The bytes of resource `id`, which live as long as the program; empty when the program holds
// no resource with that id.
std::span<const std::byte> LoadResourceBytes(int id);

// The ids of every embedded resource, ascending.
std::vector<int> EmbeddedResourceIds();

// Resource `id` decoded as a picture (PNG, BMP) into a new bitmap that the caller deletes with
// DeleteObject; null when there is no such resource or it is not a picture.
HBITMAP LoadResourceBitmap(int id);

}  // namespace plat
