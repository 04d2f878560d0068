// Native windows: classes registered by name, creation and destruction, procedures, messages sent
// at once, window data, text, geometry, visibility, z-order and the window tree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window/messages.h"
#include "platform/window/styles.h"
#include "platform/window/types.h"

namespace plat {

// A window class. Names compare without regard to ASCII case. The background brush erases the
// client area for WM_ERASEBKGND (null or a hollow brush: nothing is erased and what lies below
// shows through); the cursor is set over the client area for WM_SETCURSOR (null: none). Extra
// bytes give each window that many bytes (in 8-byte slots) for GetWindowLongPtr(index >= 0).
struct WindowClass {
    std::u16string name;
    uint32_t style = 0;  // CS_ bits
    WNDPROC procedure = nullptr;
    int extraBytes = 0;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
};

// Registers a class; false when the name is empty, taken, or there is no procedure. The layer
// registers "Edit", "Static" and "tooltips_class32" itself.
bool RegisterClass(const WindowClass& windowClass);
// Removes a class; false when it does not exist or windows of it still exist.
bool UnregisterClass(std::u16string_view name);
bool GetClassInfo(std::u16string_view name, WindowClass* out);
std::u16string GetClassName(HWND window);

// What WM_NCCREATE and WM_CREATE carry in lParam.
struct CREATESTRUCT {
    void* createParams = nullptr;
    intptr_t id = 0;
    HWND parent = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    std::u16string_view name;
    std::u16string_view className;
};

// Creates a window on the UI thread. With WS_CHILD it is a child of `parent` at (x, y) of the
// parent's client area, else a top-level window owned by `parent` (when given) at screen (x, y),
// where CW_USEDEFAULT picks a position or size. `id` is the child's control id. WM_NCCREATE and
// WM_CREATE are sent before it returns (a FALSE or -1 answer destroys it again), then WM_SIZE and
// WM_MOVE, and with WS_VISIBLE it is shown (WM_SHOWWINDOW). Returns null on failure.
HWND CreateWindowEx(uint32_t exStyle, std::u16string_view className, std::u16string_view text, uint32_t style,
                    int x, int y, int width, int height, HWND parent, intptr_t id, void* createParams);

// Destroys the window with its children and owned windows: WM_DESTROY goes to the window and then
// to its descendants, WM_NCDESTROY to the descendants first and the window last; the handle is
// invalid afterwards. A procedure may destroy its own window. False for an invalid handle.
bool DestroyWindow(HWND window);
bool IsWindow(HWND window);

// Calls the window's procedure at once and returns its result; 0 for an invalid handle. From
// another thread the call runs on the UI thread while the caller waits (0 when the message queue
// stops first).
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The default processing of a message: WM_NCCREATE keeps the creation text; WM_CLOSE destroys
// the window; WM_QUERYENDSESSION allows the end; WM_SETTEXT, WM_GETTEXT(LENGTH), WM_SETFONT and
// WM_GETFONT keep the text and font; WM_ERASEBKGND fills with the class background; WM_PAINT
// begins and ends painting; WM_SETCURSOR asks the parent, then sets the class cursor over the
// client area; WM_MOUSEWHEEL and WM_CONTEXTMENU go on to the parent; WM_CTLCOLORSTATIC and
// WM_CTLCOLOREDIT give the system colours; WM_SETREDRAW stops or resumes painting (and leaves
// the visibility alone); WM_SYSCOMMAND with SC_CLOSE sends WM_CLOSE. Everything else gives 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls a procedure (the one a subclassing procedure replaced) for a window.
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Window data by GWL/GWLP index (procedure, id, styles, user data, owner) or by a byte offset
// into the class's extra bytes (a multiple of 8). Setting returns the previous value; 0 for an
// invalid handle or index. Setting GWL_STYLE or GWL_EXSTYLE applies the frame, topmost,
// accept-files and disabled bits at once; WS_VISIBLE is changed by ShowWindow only.
intptr_t GetWindowLongPtr(HWND window, int index);
intptr_t SetWindowLongPtr(HWND window, int index, intptr_t value);

// The window text (WM_SETTEXT / WM_GETTEXT); a top-level window shows it as its title.
bool SetWindowText(HWND window, std::u16string_view text);
std::u16string GetWindowText(HWND window);
int GetWindowTextLength(HWND window);

// Rectangles: the window's in screen coordinates (with its borders and edges), the client area's
// at (0, 0). A top-level window's rectangle leaves out the title bar and frame that the desktop
// draws around it, so the sizes and positions given for a top-level window are those of what
// the program draws.
bool GetWindowRect(HWND window, RECT* rect);
bool GetClientRect(HWND window, RECT* rect);
// Turns a client rectangle into the window rectangle that has it, for the styles given.
bool AdjustWindowRectEx(RECT* rect, uint32_t style, bool menu, uint32_t exStyle);
bool ClientToScreen(HWND window, POINT* point);
bool ScreenToClient(HWND window, POINT* point);
// Maps points from one window's client coordinates to another's (null = the screen).
bool MapWindowPoints(HWND from, HWND to, POINT* points, int count);

// Position (relative to the parent's client area for a child, the screen for a top-level window),
// size (of the window rectangle), z-order (a window handle or one of the HWND_ values below) and
// visibility by SWP_ flags. WM_MOVE and WM_SIZE follow a change.
extern const HWND HWND_TOP;
extern const HWND HWND_BOTTOM;
extern const HWND HWND_TOPMOST;
extern const HWND HWND_NOTOPMOST;
bool SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
bool MoveWindow(HWND window, int x, int y, int width, int height, bool repaint);
// Shows or hides by an SW_ command; returns whether it was visible before.
bool ShowWindow(HWND window, int command);
// True when the window and all its parents have WS_VISIBLE.
bool IsWindowVisible(HWND window);
bool IsIconic(HWND window);
bool IsZoomed(HWND window);

bool EnableWindow(HWND window, bool enable);  // returns whether it was disabled before
bool IsWindowEnabled(HWND window);

// The window tree. GetParent gives the parent of a child and the owner of a top-level window.
HWND GetParent(HWND window);
HWND SetParent(HWND window, HWND newParent);
HWND GetAncestor(HWND window, UINT relation);
// GW_CHILD: the topmost child; GW_HWNDNEXT / GW_HWNDPREV: the sibling below / above;
// GW_HWNDFIRST / GW_HWNDLAST: the top / bottom sibling; GW_OWNER: the owner.
HWND GetWindow(HWND window, UINT relation);
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND window);
bool IsChild(HWND parent, HWND window);
// The deepest visible, enabled window of the process at a screen point; null when none.
HWND WindowFromPoint(POINT point);

}  // namespace plat
