// The table of live windows and registered classes, window data and procedure calls.
#include <QThread>

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/window/application.h"
#include "platform/window/builtin_controls.h"
#include "platform/window/cursor.h"
#include "platform/window/window_internal.h"

namespace plat {
namespace detail {
namespace {

// Handles are numbers that are never reused, so a stale handle finds nothing. Only the UI thread
// changes the table; it reads without the lock, other threads read under it.
struct Registry {
    // Held by AddWindow and RemoveWindow while they change `windows` and `next`, and by IsLive
    // when it runs off the UI thread. The `classes` map is never guarded by it, so class functions
    // work only from the UI thread.
    std::mutex mutex;
    // Keyed by the handle's numeric value. Each entry owns its Window, so erasing an entry
    // destroys the window unless RemoveWindow has moved it out first.
    std::unordered_map<uintptr_t, std::unique_ptr<Window>> windows;
    // Holds the last handle value given out. AddWindow adds 2 before use, so the first handle is
    // 0x102, the next 0x104, and every handle is even and nonzero.
    uintptr_t next = 0x100;
    std::map<std::u16string, std::unique_ptr<WindowClassRecord>> classes;  // by lower-case name
};

// Returns the one registry, built on the first call. It is allocated on the heap and never
// deleted, so no destructor runs for it, even while static objects are being torn down at exit.
Registry& Table()
{
    static Registry* registry = new Registry;  // lives to the end of the process
    return *registry;
}

// Folds only ASCII A to Z into lower case. "EDIT" and "edit" share a key, while every other
// character must match exactly.
std::u16string ClassKey(std::u16string_view name)
{
    std::u16string key(name);
    for (char16_t& c : key) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return key;
}

}  // namespace

// Looks the handle up without the lock. A null, unknown or already removed handle gives nullptr.
Window* Find(HWND handle)
{
    if (!handle)
        return nullptr;
    Registry& registry = Table();
    auto found = registry.windows.find(reinterpret_cast<uintptr_t>(handle));
    return found == registry.windows.end() ? nullptr : found->second.get();
}

// On the UI thread it defers to Find. Elsewhere it takes the lock, so the lookup cannot overlap
// the UI thread's AddWindow or RemoveWindow.
bool IsLive(HWND handle)
{
    if (!handle)
        return false;
    if (IsUiThread())
        return Find(handle) != nullptr;
    Registry& registry = Table();
    std::lock_guard lock(registry.mutex);
    return registry.windows.count(reinterpret_cast<uintptr_t>(handle)) != 0;
}

// Takes ownership of `window`, which must not be null. The handle is written into the window
// before the entry is stored, so the map key and the window's own handle always agree.
HWND AddWindow(std::unique_ptr<Window> window)
{
    Registry& registry = Table();
    std::lock_guard lock(registry.mutex);
    // Because the value grows before it is used, 0x100 itself is never handed out and no handle
    // repeats while the process lives.
    registry.next += 2;
    HWND handle = reinterpret_cast<HWND>(registry.next);
    window->handle = handle;
    registry.windows.emplace(registry.next, std::move(window));
    return handle;
}

// Hands ownership back instead of destroying the Window here, so the caller decides when it dies,
// while the handle stops resolving at once. An unknown handle gives nullptr.
std::unique_ptr<Window> RemoveWindow(HWND handle)
{
    Registry& registry = Table();
    std::lock_guard lock(registry.mutex);
    auto found = registry.windows.find(reinterpret_cast<uintptr_t>(handle));
    if (found == registry.windows.end())
        return nullptr;
    // The window is moved out before the erase, because erasing the entry with ownership still
    // inside would destroy the window.
    std::unique_ptr<Window> window = std::move(found->second);
    registry.windows.erase(found);
    return window;
}

// Returns a snapshot sorted by handle value. Since handles only grow, that order is creation
// order. Callers can then remove windows while walking the snapshot without disturbing the map.
std::vector<HWND> AllWindows()
{
    std::vector<HWND> result;
    for (const auto& [value, window] : Table().windows)
        result.push_back(window->handle);
    std::sort(result.begin(), result.end());
    return result;
}

// Each handle from the snapshot is checked again with Find, so windows removed meanwhile are
// skipped. Windows marked `destroying` are left out. A null owner matches windows that have no
// owner.
std::vector<HWND> OwnedWindows(HWND owner)
{
    std::vector<HWND> result;
    for (HWND handle : AllWindows()) {
        Window* window = Find(handle);
        if (window && window->owner == owner && !window->destroying)
            result.push_back(handle);
    }
    return result;
}

// The lookup ignores ASCII case. The returned pointer stays valid until UnregisterClass erases
// that record.
WindowClassRecord* FindClass(std::u16string_view name)
{
    Registry& registry = Table();
    auto found = registry.classes.find(ClassKey(name));
    return found == registry.classes.end() ? nullptr : found->second.get();
}

namespace {

// Refuses an empty name, a missing procedure, a negative extraBytes, or a name that matches a
// registered one apart from ASCII case. On a duplicate, the first registration stays untouched.
bool AddClass(const WindowClass& info, BuiltinKind builtin)
{
    if (info.name.empty() || !info.procedure || info.extraBytes < 0)
        return false;
    Registry& registry = Table();
    std::u16string key = ClassKey(info.name);
    if (registry.classes.count(key))
        return false;
    auto record = std::make_unique<WindowClassRecord>();
    record->info = info;
    record->builtin = builtin;
    registry.classes.emplace(std::move(key), std::move(record));
    return true;
}

}  // namespace

// Each built-in class is tagged with its BuiltinKind, so UnregisterClass will refuse it. The
// AddClass results are ignored, so a second call leaves the first records in place.
void RegisterBuiltinClasses()
{
    WindowClass edit;
    edit.name = u"Edit";
    edit.style = CS_DBLCLKS;
    edit.procedure = EditProcedure;
    edit.cursor = LoadCursor(IDC_IBEAM);
    AddClass(edit, BuiltinKind::Edit);

    WindowClass label;
    label.name = u"Static";
    label.style = CS_DBLCLKS;
    label.procedure = StaticProcedure;
    label.cursor = LoadCursor(IDC_ARROW);
    AddClass(label, BuiltinKind::Static);

    // No style or cursor is set here, so the tooltip class keeps whatever WindowClass holds by
    // default.
    WindowClass tooltip;
    tooltip.name = u"tooltips_class32";
    tooltip.procedure = TooltipProcedure;
    AddClass(tooltip, BuiltinKind::Tooltip);
}

// The call scope is constructed before the procedure runs and ends after it returns. The call goes
// through `window.procedure`, so a procedure set with SetWindowLongPtr takes effect on the next
// message.
LRESULT CallProcedure(Window& window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ProcedureCallScope call(&window);
    return window.procedure(window.handle, message, wParam, lParam);
}

// A handle that does not resolve yields 0, and no procedure is called.
LRESULT Send(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* window = Find(handle);
    return window ? CallProcedure(*window, message, wParam, lParam) : 0;
}

}  // namespace detail

using namespace detail;

// Only the UI thread may register, because AddClass changes the class map without the lock. User
// classes get BuiltinKind::None, which lets them be unregistered later.
bool RegisterClass(const WindowClass& windowClass)
{
    if (!IsUiThread())
        return false;
    return AddClass(windowClass, BuiltinKind::None);
}

// Refused for an unknown name, for a built-in class, and while windowCount is above 0. This way a
// live window never points at an erased record.
bool UnregisterClass(std::u16string_view name)
{
    if (!IsUiThread())
        return false;
    Registry& registry = Table();
    auto found = registry.classes.find(ClassKey(name));
    if (found == registry.classes.end() || found->second->windowCount > 0 ||
        found->second->builtin != BuiltinKind::None)
        return false;
    registry.classes.erase(found);
    return true;
}

// Off the UI thread, or with a null `out`, it reports false and writes nothing. Otherwise `out`
// receives a copy of the registered info.
bool GetClassInfo(std::u16string_view name, WindowClass* out)
{
    WindowClassRecord* record = IsUiThread() ? FindClass(name) : nullptr;
    if (!record || !out)
        return false;
    *out = record->info;
    return true;
}

// Gives the name in the case it was registered with, not the lower-case key. An unknown handle
// gives an empty string.
std::u16string GetClassName(HWND handle)
{
    Window* window = Find(handle);
    return window ? window->windowClass->info.name : std::u16string();
}

bool IsWindow(HWND handle)
{
    return IsLive(handle);
}

// From another thread, the call runs on the UI thread while this thread waits for it to finish.
// IsLive first turns away dead handles without that round trip. Send checks the handle again,
// because the window can be removed before the queued call runs.
LRESULT SendMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsUiThread())
        return Send(handle, message, wParam, lParam);
    if (!IsLive(handle))
        return 0;
    LRESULT result = 0;
    RunOnUiThreadAndWait([&] { result = Send(handle, message, wParam, lParam); });
    return result;
}

// A null procedure gives 0. For a handle that is not a live window, the procedure is still called,
// only without a call scope.
LRESULT CallWindowProc(WNDPROC procedure, HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!procedure)
        return 0;
    Window* window = Find(handle);
    if (!window)
        return procedure(handle, message, wParam, lParam);
    ProcedureCallScope call(window);
    return procedure(handle, message, wParam, lParam);
}

// The named indices are matched first. Any other index is read as a byte offset into the extra
// slots, 8 bytes per slot.
intptr_t GetWindowLongPtr(HWND handle, int index)
{
    Window* window = Find(handle);
    if (!window)
        return 0;
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<intptr_t>(window->procedure);
    // A child window reports its parent, and a window without a parent reports its owner.
    case GWLP_HWNDPARENT: return reinterpret_cast<intptr_t>(window->parent ? window->parent : window->owner);
    case GWLP_ID: return window->id;
    case GWL_STYLE: return static_cast<intptr_t>(window->style);
    case GWL_EXSTYLE: return static_cast<intptr_t>(window->exStyle);
    case GWLP_USERDATA: return window->userData;
    default: break;
    }
    // For example, index 16 reads slot 2 when `extra` has at least three slots. Index 12, which is
    // not a multiple of 8, a negative index, or an offset past the end each give 0.
    if (index < 0 || index % 8 != 0 || static_cast<size_t>(index / 8) >= window->extra.size())
        return 0;
    return window->extra[static_cast<size_t>(index / 8)];
}

// Returns the previous value. Because 0 also comes back for an unknown handle or a bad offset, a 0
// alone cannot tell a failure from a previous value of zero.
intptr_t SetWindowLongPtr(HWND handle, int index, intptr_t value)
{
    Window* window = Find(handle);
    if (!window)
        return 0;
    switch (index) {
    case GWLP_WNDPROC: {
        auto procedure = reinterpret_cast<WNDPROC>(value);
        // A null procedure is refused and the current one kept, so CallProcedure never finds
        // `procedure` null through this path.
        if (!procedure)
            return 0;
        return reinterpret_cast<intptr_t>(std::exchange(window->procedure, procedure));
    }
    case GWLP_ID: return std::exchange(window->id, value);
    case GWLP_USERDATA: return std::exchange(window->userData, value);
    case GWL_STYLE: {
        uint32_t previous = window->style;
        // WS_VISIBLE is taken from the old style, not from `value`, so this call can neither show
        // nor hide the window. A visible window stays visible even when `value` lacks the bit, and
        // a hidden one stays hidden even when `value` has it.
        window->style = (static_cast<uint32_t>(value) & ~WS_VISIBLE) | (previous & WS_VISIBLE);
        // ApplyStyles runs after the field has been written, so it sees the new bits.
        ApplyStyles(*window);
        return static_cast<intptr_t>(previous);
    }
    case GWL_EXSTYLE: {
        uint32_t previous = window->exStyle;
        window->exStyle = static_cast<uint32_t>(value);
        ApplyStyles(*window);
        return static_cast<intptr_t>(previous);
    }
    default: break;
    }
    // Slots follow the same rules as in GetWindowLongPtr. A bad offset changes nothing and returns
    // 0.
    if (index < 0 || index % 8 != 0 || static_cast<size_t>(index / 8) >= window->extra.size())
        return 0;
    return std::exchange(window->extra[static_cast<size_t>(index / 8)], value);
}

}  // namespace plat
