/*
 * Keeps the records behind HDROP handles for dropped files in one process-wide table guarded by a
 * mutex. CreateDrop stores the paths, the point and the client-area flag under a fresh key and
 * returns that key cast to an HDROP. DragQueryFile and DragQueryPoint look the key up under the
 * lock and read from the record. DragFinish erases it, after which both queries answer as they do
 * for an unknown handle. DragAcceptFiles stands apart and only switches WS_EX_ACCEPTFILES in the
 * window's extended style.
 */
#include "platform/window/drop_files.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/window/window_internal.h"

namespace plat {
namespace {

struct DropRecord {
    std::vector<std::u16string> files;
    POINT point;
    bool inClient = false;
};

struct DropTable {
    std::mutex mutex;
    std::unordered_map<uintptr_t, DropRecord> records;
    // Keys start here and grow by 4 per drop, so the first handle is 0x30004 and none is null.
    uintptr_t next = 0x30000;
};

DropTable& Drops()
{
    // Allocated once and never deleted, so the table outlives static destruction.
    static DropTable* table = new DropTable;
    return *table;
}

}  // namespace

HDROP detail::CreateDrop(std::vector<std::u16string> files, POINT point, bool inClient)
{
    DropTable& table = Drops();
    std::lock_guard lock(table.mutex);
    table.next += 4;
    // The record takes the vector by move, so the caller's paths are not copied again.
    table.records.emplace(table.next, DropRecord{std::move(files), point, inClient});
    return reinterpret_cast<HDROP>(table.next);
}

void DragAcceptFiles(HWND window, bool accept)
{
    intptr_t exStyle = GetWindowLongPtr(window, GWL_EXSTYLE);
    if (!IsWindow(window))
        return;
    exStyle = accept ? (exStyle | WS_EX_ACCEPTFILES) : (exStyle & ~static_cast<intptr_t>(WS_EX_ACCEPTFILES));
    SetWindowLongPtr(window, GWL_EXSTYLE, exStyle);
}

uint32_t DragQueryFile(HDROP drop, uint32_t index, char16_t* buffer, uint32_t size)
{
    DropTable& table = Drops();
    std::lock_guard lock(table.mutex);
    auto found = table.records.find(reinterpret_cast<uintptr_t>(drop));
    if (found == table.records.end())
        return 0;
    const std::vector<std::u16string>& files = found->second.files;
    // A known handle with index 0xFFFFFFFF answers the file count before any index check.
    if (index == 0xFFFFFFFF)
        return static_cast<uint32_t>(files.size());
    if (index >= files.size())
        return 0;
    const std::u16string& file = files[index];
    if (!buffer)
        return static_cast<uint32_t>(file.size());
    if (size == 0)
        return 0;
    // Leaves room for the terminating zero: an 8-unit path with size 5 copies 4 units, writes a
    // zero at buffer[4] and returns 4.
    size_t count = std::min<size_t>(file.size(), size - 1);
    std::copy_n(file.data(), count, buffer);
    buffer[count] = u'\0';
    return static_cast<uint32_t>(count);
}

bool DragQueryPoint(HDROP drop, POINT* point)
{
    DropTable& table = Drops();
    std::lock_guard lock(table.mutex);
    auto found = table.records.find(reinterpret_cast<uintptr_t>(drop));
    // A null point leaves nothing written and reports false, as for an unknown handle.
    if (found == table.records.end() || !point)
        return false;
    *point = found->second.point;
    return found->second.inClient;
}

void DragFinish(HDROP drop)
{
    DropTable& table = Drops();
    std::lock_guard lock(table.mutex);
    // Erasing an unknown key does nothing, so finishing a handle twice is harmless.
    table.records.erase(reinterpret_cast<uintptr_t>(drop));
}

}  // namespace plat
