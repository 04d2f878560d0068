// Real Qt input events made up for tests and delivered to a window as the system would deliver them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/types.h"

namespace plat {

enum class MouseAction { Press, Release, DoubleClick, Move };

// A mouse event at (x, y) of the window's client area. `button` is VK_LBUTTON, VK_RBUTTON or
// VK_MBUTTON; `keys` holds MK_SHIFT and MK_CONTROL. Buttons pressed and not yet released stay
// held for later events.
void SimulateMouse(HWND window, MouseAction action, int x, int y, int button, UINT keys = 0);
// Left press and release.
void SimulateClick(HWND window, int x, int y);
// The wheel turned by `delta` (120 per notch, positive away from the user) over (x, y).
void SimulateWheel(HWND window, int x, int y, int delta, UINT keys = 0);

// A key going down or up on the window (its widget gets the Qt key event), typing `text` when it
// goes down. SimulateKeyStroke presses and releases it, typing what a US keyboard types.
void SimulateKey(HWND window, int virtualKey, bool down, std::u16string_view text, bool shift = false,
                 bool control = false, bool alt = false);
void SimulateKeyStroke(HWND window, int virtualKey, bool shift = false, bool control = false, bool alt = false);
// A key stroke as the desktop delivers it: to the window that has the keyboard focus (the
// application's focus widget), whichever that is. False when no window has the focus.
bool SimulateKeyStrokeAtFocus(int virtualKey, bool shift = false, bool control = false, bool alt = false);
// Text committed by an input method.
void SimulateInputMethodText(HWND window, std::u16string_view text);

// Files dragged from the desktop and dropped at (x, y); false when the window refused them.
bool SimulateFileDrop(HWND window, int x, int y, const std::vector<std::u16string>& paths);

// What a drag source offers with its files: the actions it allows, a move proposed (as a file
// manager proposes one while Shift is held), and what the drop carries: the drag's data as it
// was, the same data that no longer gives its files (as some X11 sources do), or other data
// without files.
enum class DropAction { None, Copy, Move, Link };
enum class DataAtDrop { Kept, Emptied, Replaced };
struct DropOffer {
    bool copy = true;
    bool move = false;
    bool link = false;
    bool proposeMove = false;
    DataAtDrop atDrop = DataAtDrop::Kept;
};
// What became of a drop: the action the drop event proposed, and the action the window accepted
// when the drag entered and at the drop (None: refused; no drop follows a refused entry).
struct DropOutcome {
    DropAction proposed = DropAction::None;
    DropAction entered = DropAction::None;
    DropAction dropped = DropAction::None;
};
DropOutcome SimulateFileDropOffer(HWND window, int x, int y, const std::vector<std::u16string>& paths,
                                  const DropOffer& offer);
// What the screen shows of the window's client area: the pixels last painted there, row by row,
// as 0x00RRGGBB (what is invalid but not yet painted still shows as it was). Empty when the
// window is not shown.
struct ShownPixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    bool operator==(const ShownPixels&) const = default;
};
ShownPixels GetShownPixels(HWND window);
// The window manager's close button of a top-level window.
void SimulateCloseButton(HWND window);
// The window manager resizing a top-level window as the user drags its frame: the window takes
// the new size at once, and the layer hears of it as the window system's resize, not as one the
// program asked for (SetWindowPos). Does nothing for a child window.
void SimulateUserResize(HWND window, int clientWidth, int clientHeight);
// The desktop asking whether the session may end; false when a window refused.
bool SimulateEndSessionQuery();

// The mouse resting at (x, y): the tooltip that shows, if any.
struct ShownTooltip {
    bool visible = false;
    std::u16string text;
    COLORREF textColor = 0;
    bool plainText = false;  // markup in the text is shown as it stands
};
ShownTooltip SimulateTooltipRequest(HWND window, int x, int y);

// How the desktop frames a top-level window (what its styles turned into).
struct WindowFrame {
    bool titleBar = false;
    bool resizable = false;
    bool toolWindow = false;
    bool topmost = false;
    bool minimizeButton = false;
    bool maximizeButton = false;
    bool closeButton = false;
};
WindowFrame GetWindowFrameForTesting(HWND window);
// Records of destroyed windows not yet freed because a procedure call on them had not returned.
size_t PendingDestroyedWindowsForTesting();
// Stops the UI thread's message queue as shutdown does, and starts it again.
void RestartMessageLoopForTesting();

// The message box on show: its text, and a press of the button that gives `answer` (an ID
// value; 0: the Escape key). False when no box is open or it has no such button.
std::u16string GetOpenMessageBoxText();
// The window that owns the message box on show (null: none, or no box open).
HWND GetOpenMessageBoxOwner();
// Whether the message box on show displays its text as it stands, never as markup.
bool IsOpenMessageBoxTextPlain();
// Where the message box on show is on the desktop (its area inside the frame) and the free area
// of its screen; false when no box is open.
bool GetOpenMessageBoxPlacement(RECT* box, RECT* screenArea);
// The rows the message box on show paints its text in, as its label lays the text out at its
// width; empty when no box is open or its label paints without a text document.
std::vector<std::u16string> GetOpenMessageBoxTextRows();
bool AnswerOpenMessageBox(int answer);
// Cancels the dialog on show (a file dialog, say); false when none is open.
bool CloseOpenDialog();

// The file dialog on show: the folder it shows, its caption and the texts of its labels and
// buttons that show (`open` is false when none is open).
struct ShownFileDialog {
    bool open = false;
    std::u16string folder;
    std::u16string caption;
    std::vector<std::u16string> texts;
    std::u16string folderKind;  // what its list says a folder is
    // The names its list offers in the folder under the chosen file type, as far as it has read
    // the folder (it reads on a thread of its own).
    std::vector<std::u16string> names;
};
ShownFileDialog GetOpenFileDialog();
// Chooses the file type at `typeIndex` in the file dialog on show (-1: leaves it), types `name`
// into its name box and presses Enter there. False when no file dialog is open.
bool TypeIntoOpenFileDialog(std::u16string_view name, int typeIndex = -1);

}  // namespace plat
