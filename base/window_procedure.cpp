/*
 * Routes each message of the program's windows through a per-window record in a process-wide table
 * keyed by handle. Private filter messages are answered first, then the record's filter chain is
 * asked, then its listener, then the default procedure: DefWindowProc, or a taken-over control's
 * previous procedure. A record is made on WM_NCCREATE from the TesCreateParams given at creation,
 * or by SubclassTesWindow. It is removed after WM_NCDESTROY, when the listener and the gone hook
 * are told. Filters and listeners may destroy the window mid-message, so the procedure looks the
 * record up again after each such call instead of keeping its pointer.
 */
#include "base/window_procedure.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/gdi/objects.h"
#include "platform/window/cursor.h"
#include "platform/window/messages.h"
#include "platform/window/styles.h"
#include "platform/window/window.h"

namespace {

// What the program keeps per window of its own. Only the UI thread touches the table.
struct WindowRecord {
    CTesWindowProcFilters filters;
    CTesWindowListener* listener = nullptr;
    // Answered to kTesGetTagMessage; 0 for a window created without TesCreateParams.
    int64_t tag = 0;
    // Gets the messages that neither a filter nor the listener consumed; SubclassTesWindow
    // replaces it with the control's previous procedure.
    plat::WNDPROC defaultProcedure = plat::DefWindowProc;
};

std::unordered_map<plat::HWND, std::unique_ptr<WindowRecord>>& Records()
{
    // Allocated once and never freed, so the table stays usable for messages that arrive while
    // static objects are destroyed at exit.
    static auto* records = new std::unordered_map<plat::HWND, std::unique_ptr<WindowRecord>>;
    return *records;
}

WindowRecord* FindRecord(plat::HWND window)
{
    auto& records = Records();
    auto found = records.find(window);
    return found == records.end() ? nullptr : found->second.get();
}

WindowRecord* AddRecord(plat::HWND window, CTesWindowListener* listener, int64_t tag)
{
    auto record = std::make_unique<WindowRecord>();
    record->listener = listener;
    record->tag = tag;
    WindowRecord* raw = record.get();
    // A second record for the same handle would replace the first; both callers check FindRecord
    // beforehand.
    Records()[window] = std::move(record);
    // IsTesWindow needs this mark as well as a record in the table.
    plat::SetWindowLongPtr(window, plat::GWLP_USERDATA, kTesWindowMark);
    return raw;
}

TesWindowGoneHook g_windowGone = nullptr;

// The private messages; true when `message` is one of them.
bool AnswerPrivateMessage(WindowRecord& record, plat::UINT message, plat::WPARAM wParam, plat::LRESULT* result)
{
    switch (message) {
    case kTesRemoveFilterMessage: {
        // A null filter reaches Remove, which empties the whole chain and answers the mark; a
        // filter not in the chain answers 0, so RemoveWindowFilter reports false.
        auto* filter = reinterpret_cast<CTesWindowProcFilter*>(wParam);
        *result = record.filters.Remove(filter) ? kTesWindowMark : 0;
        return true;
    }
    case kTesAddFilterMessage:
        // A null filter is skipped but the mark is still answered, so AddWindowFilter reports
        // true.
        if (auto* filter = reinterpret_cast<CTesWindowProcFilter*>(wParam))
            record.filters.Add(filter);
        *result = kTesWindowMark;
        return true;
    case kTesGetTagMessage:
        if (auto* out = reinterpret_cast<int64_t*>(wParam))
            *out = record.tag;
        *result = kTesWindowMark;
        return true;
    default:
        return false;
    }
}

// After the last message of a window: the listener drops its handle and the record goes.
void Forget(plat::HWND window)
{
    auto& records = Records();
    auto found = records.find(window);
    if (found == records.end())
        return;
    // Taken out of the table before the callbacks, so a listener or hook that looks the window up
    // finds nothing, while the record itself lives until this function returns.
    std::unique_ptr<WindowRecord> record = std::move(found->second);
    records.erase(found);
    if (record->listener)
        record->listener->OnWindowGone(window);
    if (g_windowGone)
        g_windowGone(window);
}

// The default processing of the window (its own class's procedure for a taken-over control).
plat::LRESULT DefaultProcessing(plat::WNDPROC procedure, const TesWindowMessage& message)
{
    return plat::CallWindowProc(procedure, message.hwnd, message.message, message.wParam, message.lParam);
}

}  // namespace

void CTesWindowProcFilters::Add(CTesWindowProcFilter* filter)
{
    std::vector<CTesWindowProcFilter*>& filters = *m_Filters;
    if (!filter || std::find(filters.begin(), filters.end(), filter) != filters.end())
        return;
    filters.insert(filters.begin(), filter);
}

bool CTesWindowProcFilters::Remove(CTesWindowProcFilter* filter)
{
    std::vector<CTesWindowProcFilter*>& filters = *m_Filters;
    if (!filter) {
        filters.clear();
        return true;
    }
    auto found = std::find(filters.begin(), filters.end(), filter);
    if (found == filters.end())
        return false;
    filters.erase(found);
    return true;
}

bool CTesWindowProcFilters::Run(plat::HWND window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                plat::LRESULT* result)
{
    if (m_Filters->empty())
        return false;
    // A filter may add or remove filters, or destroy the window and with it this chain, while it
    // runs: the chain as it was is asked, less what has left the live chain since.
    const std::shared_ptr<std::vector<CTesWindowProcFilter*>> live = m_Filters;
    const std::vector<CTesWindowProcFilter*> chain(*live);
    for (CTesWindowProcFilter* filter : chain) {
        if (std::find(live->begin(), live->end(), filter) == live->end())
            continue;
        plat::LRESULT value = 0;
        if (filter->FilterMessage(window, message, wParam, lParam, &value)) {
            *result = value;
            return true;
        }
    }
    return false;
}

plat::LRESULT TesWindowProcedure(plat::HWND window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    WindowRecord* record = FindRecord(window);
    if (!record && message == plat::WM_NCCREATE) {
        auto* create = reinterpret_cast<const plat::CREATESTRUCT*>(lParam);
        auto* params = create ? static_cast<const TesCreateParams*>(create->createParams) : nullptr;
        // A null CREATESTRUCT or create parameter gives a record with no listener and tag 0.
        record = AddRecord(window, params ? params->listener : nullptr, params ? params->tag : 0);
        if (record->listener)
            record->listener->OnWindowAttached(window);
        // Looked up again because the listener may have destroyed the window during
        // OnWindowAttached, which forgets the record.
        record = FindRecord(window);
    }
    if (!record)
        return plat::DefWindowProc(window, message, wParam, lParam);

    plat::LRESULT result = 0;
    // Only messages whose lParam is the mark are matched against the private message numbers;
    // other messages with those numbers go on to the filters.
    if (lParam == kTesWindowMark && AnswerPrivateMessage(*record, message, wParam, &result))
        return result;

    // Copied now: a filter or the listener may destroy the window, and the nested WM_NCDESTROY
    // then erases the record.
    const plat::WNDPROC defaultProcedure = record->defaultProcedure;
    const bool last = message == plat::WM_NCDESTROY;
    bool handled = record->filters.Run(window, message, wParam, lParam, &result);
    if (last) {
        // Emptied after its last run, so the chain holds no filter pointers while the listener and
        // default procedure handle WM_NCDESTROY.
        if (WindowRecord* again = FindRecord(window))
            again->filters.Clear();
    }
    if (!handled) {
        TesWindowMessage pending{window, message, wParam, lParam, 0};
        // Looked up again: a filter may have destroyed the window and so removed the record.
        WindowRecord* again = FindRecord(window);
        // A consumed message returns the listener's result; otherwise pending, with any wParam the
        // listener changed, goes to the default procedure.
        if (again && again->listener && again->listener->OnWindowMessage(pending))
            result = pending.result;
        else
            result = DefaultProcessing(defaultProcedure, pending);
    }
    // Forget comes last so the listener and default procedure still find the record during
    // WM_NCDESTROY.
    if (last)
        Forget(window);
    return result;
}

bool EnsureTesWindowClass(std::u16string_view className)
{
    plat::WindowClass existing;
    // An already registered class counts as success, whatever procedure it has.
    if (plat::GetClassInfo(className, &existing))
        return true;
    plat::WindowClass windowClass;
    windowClass.name.assign(className);
    windowClass.procedure = TesWindowProcedure;
    windowClass.background = plat::GetStockBrush(plat::HOLLOW_BRUSH);
    // These three get redraw on resize, double clicks and the arrow cursor; the dummy class keeps
    // the defaults; any other name is refused.
    if (className == kTesContainerClass || className == kTesFormClass || className == kTesPainterClass) {
        windowClass.style = plat::CS_HREDRAW | plat::CS_VREDRAW | plat::CS_DBLCLKS;
        windowClass.cursor = plat::LoadCursor(plat::IDC_ARROW);
    } else if (className != kTesDummyClass) {
        return false;
    }
    return plat::RegisterClass(windowClass);
}

bool SubclassTesWindow(plat::HWND window, CTesWindowListener* listener, int64_t tag)
{
    if (!plat::IsWindow(window) || FindRecord(window))
        return false;
    // The returned old procedure becomes the default processing; 0 means the replacement failed
    // and no record is made.
    auto previous = reinterpret_cast<plat::WNDPROC>(
        plat::SetWindowLongPtr(window, plat::GWLP_WNDPROC, reinterpret_cast<intptr_t>(&TesWindowProcedure)));
    if (!previous)
        return false;
    WindowRecord* record = AddRecord(window, listener, tag);
    record->defaultProcedure = previous;
    if (listener)
        listener->OnWindowAttached(window);
    return true;
}

bool IsTesWindow(plat::HWND window)
{
    // Both the user-data mark and a table record are required.
    return plat::IsWindow(window) && plat::GetWindowLongPtr(window, plat::GWLP_USERDATA) == kTesWindowMark &&
           FindRecord(window) != nullptr;
}

CTesWindowListener* GetWindowListener(plat::HWND window)
{
    WindowRecord* record = window ? FindRecord(window) : nullptr;
    return record ? record->listener : nullptr;
}

bool SetWindowListener(plat::HWND window, CTesWindowListener* listener)
{
    WindowRecord* record = window ? FindRecord(window) : nullptr;
    if (!record)
        return false;
    record->listener = listener;
    return true;
}

bool AddWindowFilter(plat::HWND window, CTesWindowProcFilter* filter)
{
    // True only when the window's procedure answered with the mark.
    return plat::SendMessage(window, kTesAddFilterMessage, reinterpret_cast<plat::WPARAM>(filter), kTesWindowMark) ==
           kTesWindowMark;
}

bool RemoveWindowFilter(plat::HWND window, CTesWindowProcFilter* filter)
{
    return plat::SendMessage(window, kTesRemoveFilterMessage, reinterpret_cast<plat::WPARAM>(filter),
                             kTesWindowMark) == kTesWindowMark;
}

int64_t GetWindowTag(plat::HWND window)
{
    int64_t tag = 0;
    // The tag stays 0 and 0 is returned when the window did not answer with the mark.
    if (plat::SendMessage(window, kTesGetTagMessage, reinterpret_cast<plat::WPARAM>(&tag), kTesWindowMark) !=
        kTesWindowMark)
        return 0;
    return tag;
}

void SetTesWindowGoneHook(TesWindowGoneHook hook)
{
    // A later call replaces the hook; Forget calls it after the listener's OnWindowGone.
    g_windowGone = hook;
}
