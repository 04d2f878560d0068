// Creation and destruction of windows, in the order the program's window procedures expect.
#include <QApplication>
#include <QDialog>
#include <QScreen>

#include <algorithm>

#include "platform/window/application.h"
#include "platform/window/paint_in_progress.h"
#include "platform/window/tooltip.h"
#include "platform/window/window_internal.h"

namespace plat {
namespace detail {
namespace {

// Destroyed windows whose procedure or widget was still running when they were destroyed.
struct Graveyard {
    std::vector<std::unique_ptr<Window>> records;
    std::vector<QPointer<QWidget>> widgets;
};

Graveyard& Dead()
{
    static Graveyard* graveyard = new Graveyard;
    return *graveyard;
}

// Whether a procedure of the destroyed window that a widget backed still runs: what it does
// next (an edit box typing a character, say) may still use the widget.
bool ProcedureRunsOn(const WindowWidget* backing)
{
    return std::any_of(Dead().records.begin(), Dead().records.end(), [backing](const std::unique_ptr<Window>& window) {
        return window->backing == backing && window->procedureCalls > 0;
    });
}

bool WidgetInUse(QWidget* widget)
{
    if (WindowWidget* backing = WidgetOf(widget);
        backing && (backing->eventsInProgress > 0 || ProcedureRunsOn(backing)))
        return true;
    for (QObject* child : widget->children()) {
        if (child->isWidgetType() && WidgetInUse(static_cast<QWidget*>(child)))
            return true;
    }
    return false;
}

// Qt paints all the widgets of a top-level window in one pass: none is deleted while a paint runs.
bool MayDelete(QWidget* widget)
{
    return !PaintInProgress::Any() && !WidgetInUse(widget);
}

void DeleteWidgetWhenIdle(QWidget* widget)
{
    if (!widget)
        return;
    if (MayDelete(widget))
        delete widget;
    else
        Dead().widgets.emplace_back(widget);
}

// A window and its child windows (not owned ones), parents before children, top child first.
void CollectTree(HWND handle, std::vector<HWND>& preOrder, std::vector<HWND>& postOrder)
{
    Window* window = Find(handle);
    if (!window)
        return;
    preOrder.push_back(handle);
    for (HWND child : ChildWindows(*window))
        CollectTree(child, preOrder, postOrder);
    postOrder.push_back(handle);
}

QRect DefaultTopLevelRect(int x, int y, int width, int height)
{
    RECT work = GetWorkArea();
    int workWidth = work.Width();
    int workHeight = work.Height();
    if (width == CW_USEDEFAULT || height == CW_USEDEFAULT) {
        width = workWidth * 3 / 4;
        height = workHeight * 3 / 4;
    }
    width = BoundedSize(width);
    height = BoundedSize(height);
    if (x == CW_USEDEFAULT || y == CW_USEDEFAULT) {
        x = work.left + std::max(0, (workWidth - width) / 2);
        y = work.top + std::max(0, (workHeight - height) / 2);
    }
    return QRect(BoundedCoordinate(x), BoundedCoordinate(y), width, height);
}

// Frees the records and widgets of destroyed windows; `detachFrom` unlinks records first.
void Bury(std::vector<HWND> handles)
{
    for (HWND handle : handles) {
        std::unique_ptr<Window> window = RemoveWindow(handle);
        if (!window)
            continue;
        window->windowClass->windowCount--;
        if (window->backing)
            window->backing->hwnd = nullptr;
        if (window->procedureCalls > 0)
            Dead().records.push_back(std::move(window));
    }
}

}  // namespace

void CollectDestroyed()
{
    Graveyard& dead = Dead();
    std::erase_if(dead.records, [](const std::unique_ptr<Window>& window) { return window->procedureCalls == 0; });
    std::vector<QPointer<QWidget>> widgets;
    widgets.swap(dead.widgets);
    for (QPointer<QWidget>& widget : widgets) {
        if (widget && !MayDelete(widget))
            dead.widgets.push_back(widget);
        else
            delete widget.data();
    }
}

size_t PendingDestroyedRecords()
{
    return Dead().records.size();
}

void DestroyAllWindows()
{
    for (HWND handle : AllWindows()) {
        Window* window = Find(handle);
        if (window && !window->parent)
            DestroyWindow(handle);
    }
    CollectDestroyed();
}

}  // namespace detail

using namespace detail;

HWND CreateWindowEx(uint32_t exStyle, std::u16string_view className, std::u16string_view text, uint32_t style,
                    int x, int y, int width, int height, HWND parent, intptr_t id, void* createParams)
{
    if (!IsUiThread())
        return nullptr;
    WindowClassRecord* windowClass = FindClass(className);
    if (!windowClass)
        return nullptr;
    Window* parentWindow = parent ? Find(parent) : nullptr;
    // A window whose destruction has begun takes no new children or owned windows: they would
    // not be in the tree it is destroying, and their widgets would go with its widget.
    if (parent && (!parentWindow || parentWindow->destroying))
        return nullptr;
    bool child = (style & WS_CHILD) != 0;
    if (child && !parentWindow)
        return nullptr;
    if (!child && parent) {
        // A top-level window is owned by the top-level window of whatever it was given.
        Window* ownerWindow = Find(GetAncestor(parent, GA_ROOT));
        if (!ownerWindow || ownerWindow->destroying)
            return nullptr;
    }

    auto record = std::make_unique<Window>();
    record->windowClass = windowClass;
    record->procedure = windowClass->info.procedure;
    record->cursor = windowClass->info.cursor;
    record->style = style & ~WS_VISIBLE;
    record->exStyle = exStyle;
    record->id = id;
    record->extra.assign(static_cast<size_t>((windowClass->info.extraBytes + 7) / 8), 0);
    if (child) {
        record->parent = parent;
    } else if (parent) {
        // A top-level window is owned by the top-level window of whatever it was given.
        record->owner = GetAncestor(parent, GA_ROOT);
    }
    Window* window = record.get();
    HWND handle = AddWindow(std::move(record));
    windowClass->windowCount++;

    QRect rect;
    QWidget* parentWidget = nullptr;
    Qt::WindowFlags flags = Qt::Widget;
    if (child) {
        if (x == CW_USEDEFAULT)
            x = 0;
        if (y == CW_USEDEFAULT)
            y = 0;
        if (width == CW_USEDEFAULT)
            width = 0;
        if (height == CW_USEDEFAULT)
            height = 0;
        int inset = ClientInset(*parentWindow);
        rect = QRect(BoundedCoordinate(x) + inset, BoundedCoordinate(y) + inset, BoundedSize(width),
                     BoundedSize(height));
        parentWidget = parentWindow->widget;
    } else {
        rect = DefaultTopLevelRect(x, y, width, height);
        if (Window* ownerWindow = Find(window->owner))
            parentWidget = ownerWindow->widget;
        flags = TopLevelFlags(style, exStyle, window->owner != nullptr);
    }
    WindowWidget* backing = CreateWidget(*window, parentWidget, flags);
    window->backing = backing;
    window->widget = backing->Widget();
    window->widget->setGeometry(rect);
    // Hidden until shown: Qt would show a child that was never hidden along with its parent.
    window->widget->hide();
    if (child)
        window->widget->lower();  // new children go to the bottom of the z-order
    ApplyStyles(*window);

    CREATESTRUCT create;
    create.createParams = createParams;
    create.id = id;
    create.parent = parent;
    create.x = rect.x();
    create.y = rect.y();
    create.cx = rect.width();
    create.cy = rect.height();
    create.style = style;
    create.exStyle = exStyle;
    create.name = text;
    create.className = className;
    if (child) {
        create.x = x;
        create.y = y;
    }
    if (!child) {
        ApplySizeLimits(*window);
        if ((window = Find(handle)) == nullptr)
            return nullptr;
    }

    if (!CallProcedure(*window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        if (Find(handle)) {
            Send(handle, WM_NCDESTROY, 0, 0);
            QWidget* widget = Find(handle) ? Find(handle)->widget.data() : nullptr;
            Bury({handle});
            DeleteWidgetWhenIdle(widget);
        }
        return nullptr;
    }
    if ((window = Find(handle)) == nullptr)
        return nullptr;
    if (CallProcedure(*window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    if ((window = Find(handle)) == nullptr)
        return nullptr;
    ReportGeometry(*window);
    if (style & WS_VISIBLE) {
        int command = (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW;
        ShowWindow(handle, command);
    }
    return Find(handle) ? handle : nullptr;
}

bool DestroyWindow(HWND handle)
{
    if (!IsUiThread())
        return false;
    Window* window = Find(handle);
    if (!window)
        return false;
    if (window->destroying)
        return true;

    // Owned windows go first, each with all its messages. The owner counts as being destroyed
    // from here on, so that their handlers cannot give it new owned windows or children.
    window->destroying = true;
    for (HWND owned : OwnedWindows(handle))
        DestroyWindow(owned);
    if (!Find(handle))
        return true;

    std::vector<HWND> preOrder;
    std::vector<HWND> postOrder;
    CollectTree(handle, preOrder, postOrder);
    for (HWND member : preOrder) {
        Find(member)->destroying = true;
        KillWindowTimers(member);
    }
    for (HWND member : preOrder)
        ForgetWindowInput(member);
    if (Window* again = Find(handle); again && again->widget)
        again->widget->hide();

    for (HWND member : preOrder) {
        if (Window* target = Find(member))
            CallProcedure(*target, WM_DESTROY, 0, 0);
    }
    for (HWND member : postOrder) {
        if (Window* target = Find(member))
            CallProcedure(*target, WM_NCDESTROY, 0, 0);
    }

    // A tooltip control keeps no tool for a window that is gone, nor its tip on screen.
    for (HWND member : preOrder) {
        if (Window* target = Find(member); target && target->tooltip)
            RemoveTool(target->tooltip, member);
    }

    QPointer<QWidget> widget = Find(handle) ? Find(handle)->widget : nullptr;
    Bury(preOrder);
    // A modal box the window owns closes; its caller gets "cancelled" once its loop has ended.
    if (widget) {
        for (QDialog* dialog : widget->findChildren<QDialog*>())
            dialog->reject();
    }
    DeleteWidgetWhenIdle(widget);
    return true;
}

}  // namespace plat
