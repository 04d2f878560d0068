// The window procedure of the program's windows: message filter chains, the private filter
// messages, the window's tag and the control object that listens to the window.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/window/types.h"

// The mark that every window of the program's classes carries in its user data
// (GWLP_USERDATA), and the lParam of the private filter messages, which answer with it.
inline constexpr intptr_t kTesWindowMark = 0x012D12AB;
// Private messages (lParam = kTesWindowMark): remove the filter in wParam from the chain, add
// it, store the window's integer tag at the int64_t address in wParam.
inline constexpr plat::UINT kTesRemoveFilterMessage = 0x9FFB;
inline constexpr plat::UINT kTesAddFilterMessage = 0x9FFC;
inline constexpr plat::UINT kTesGetTagMessage = 0x9FFD;

// The program's window classes. Each is registered the first time a window of it is made.
inline constexpr std::u16string_view kTesContainerClass = u"TesContainer";
inline constexpr std::u16string_view kTesFormClass = u"TesWinForm";
inline constexpr std::u16string_view kTesPainterClass = u"TesPainter";
inline constexpr std::u16string_view kTesDummyClass = u"TesDummyWnd";

// One message on its way through a window procedure. The listener may change wParam (a
// replaced character) before the default processing sees it, and sets the result of a message
// it consumes.
struct TesWindowMessage {
    plat::HWND hwnd = nullptr;
    plat::UINT message = 0;
    plat::WPARAM wParam = 0;
    plat::LPARAM lParam = 0;
    plat::LRESULT result = 0;
};

// A filter in a window's chain: sees each message before the window's control does. Returns
// true when it has handled the message, with the message's result stored in *result.
class CTesWindowProcFilter {
public:
    virtual bool FilterMessage(plat::HWND window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                               plat::LRESULT* result) = 0;

protected:
    ~CTesWindowProcFilter() = default;
};

// The filter chain of one window, the most recently added filter first.
class CTesWindowProcFilters {
public:
    CTesWindowProcFilters() = default;
    CTesWindowProcFilters(const CTesWindowProcFilters&) = delete;
    CTesWindowProcFilters& operator=(const CTesWindowProcFilters&) = delete;
    // A run in progress asks no filter after the chain is gone.
    ~CTesWindowProcFilters() { m_Filters->clear(); }

    // Adding a filter that is already there does nothing.
    void Add(CTesWindowProcFilter* filter);
    // False when the filter is not there; a null filter empties the chain.
    bool Remove(CTesWindowProcFilter* filter);
    void Clear() { m_Filters->clear(); }
    bool IsEmpty() const { return m_Filters->empty(); }
    // Offers the message to each filter in order; true with the result of the first that
    // handled it. Filters added while it runs are not asked, nor are those removed meanwhile
    // (they may be gone), nor any once the chain itself is gone.
    bool Run(plat::HWND window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* result);

private:
    // Shared with the runs in progress, which so see removals even when the chain is destroyed
    // by a filter's call.
    std::shared_ptr<std::vector<CTesWindowProcFilter*>> m_Filters =
        std::make_shared<std::vector<CTesWindowProcFilter*>>();
};

// The object that hears a window's messages after its filters: a control. The window procedure
// tells it when the window is made and when it is gone.
class CTesWindowListener {
public:
    // Returns true when the message is consumed; the default processing then does not see it
    // and the procedure returns message.result.
    virtual bool OnWindowMessage(TesWindowMessage& message) = 0;
    // The window of this listener exists now (during WM_NCCREATE, before WM_CREATE).
    virtual void OnWindowAttached(plat::HWND window) = 0;
    // The window has been destroyed (after WM_NCDESTROY); the listener drops its handle.
    virtual void OnWindowGone(plat::HWND window) = 0;

protected:
    ~CTesWindowListener() = default;
};

// What a window of the program is created with (CreateWindowEx's last argument): the control
// that will listen to it and the window's integer tag.
struct TesCreateParams {
    CTesWindowListener* listener = nullptr;
    int64_t tag = 0;
};

// The window procedure of the program's classes. Every message goes through
// FilterWindowMessage: the private messages are answered, the filters asked, then the listener,
// then the default processing.
plat::LRESULT TesWindowProcedure(plat::HWND window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

// Registers one of the program's classes above when it is missing; false for another name.
bool EnsureTesWindowClass(std::u16string_view className);

// Puts a window of a standard class (edit box, label) under the program's procedure, with its
// own procedure as the default processing. False for an invalid or already taken-over window.
bool SubclassTesWindow(plat::HWND window, CTesWindowListener* listener, int64_t tag);

// True for a window that carries the program's mark.
bool IsTesWindow(plat::HWND window);

// The control listening to a window (null: none, or not one of the program's windows); setting
// it replaces the listener, null detaches. False when the window is not one of the program's.
CTesWindowListener* GetWindowListener(plat::HWND window);
bool SetWindowListener(plat::HWND window, CTesWindowListener* listener);

// Adds or removes a filter through the private messages; true when the window answered.
bool AddWindowFilter(plat::HWND window, CTesWindowProcFilter* filter);
bool RemoveWindowFilter(plat::HWND window, CTesWindowProcFilter* filter);
// The window's integer tag through the private message; 0 for other windows.
int64_t GetWindowTag(plat::HWND window);

// Called when a window of the program has gone (after its WM_NCDESTROY), for the application
// object to notice its main window going. One hook; null removes it.
using TesWindowGoneHook = void (*)(plat::HWND window);
void SetTesWindowGoneHook(TesWindowGoneHook hook);
