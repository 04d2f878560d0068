// Holding back Qt's paint requests for the layer's windows while a paint runs.
#include "platform/window/paint_in_progress.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "platform/window/window_internal.h"

namespace plat::detail {
namespace {

// A top-level window of the layer whose paint request waited, and whether all of it must be
// painted (an exposure) rather than what was marked for painting.
struct Deferred {
    QPointer<QWidget> topLevel;
    bool whole = false;
};

int paints = 0;
std::vector<Deferred> deferred;

// The layer's top-level widget that a paint request is for: the widget itself, or the Qt window
// that shows it. Null for anything else (a message box paints as usual).
QWidget* LayerTopLevel(QObject* target)
{
    if (target->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(target);
        return widget->isWindow() && WidgetOf(widget) ? widget : nullptr;
    }
    if (!target->isWindowType())
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == target && WidgetOf(widget))
            return widget;
    }
    return nullptr;
}

void Defer(QWidget* topLevel, bool whole)
{
    auto found = std::find_if(deferred.begin(), deferred.end(),
                              [&](const Deferred& entry) { return entry.topLevel == topLevel; });
    if (found == deferred.end())
        deferred.push_back(Deferred{topLevel, whole});
    else
        found->whole = found->whole || whole;
}

// Asks again for the paints that waited. An update request of Qt's own that was held back
// leaves Qt believing one is on its way, so a new one is posted explicitly.
void RequestDeferred()
{
    std::vector<Deferred> waiting;
    waiting.swap(deferred);
    for (const Deferred& entry : waiting) {
        if (!entry.topLevel)
            continue;
        if (entry.whole)
            entry.topLevel->update();
        QCoreApplication::postEvent(entry.topLevel, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    }
}

// Installed on the application while a paint runs.
class PaintRequestFilter : public QObject {
protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest && event->type() != QEvent::Expose)
            return false;
        QWidget* topLevel = LayerTopLevel(target);
        if (!topLevel)
            return false;
        Defer(topLevel, event->type() == QEvent::Expose);
        return true;
    }
};

PaintRequestFilter& Filter()
{
    static auto* filter = new PaintRequestFilter;  // lives to the end of the process
    return *filter;
}

}  // namespace

PaintInProgress::PaintInProgress()
{
    if (paints++ == 0)
        QCoreApplication::instance()->installEventFilter(&Filter());
}

PaintInProgress::~PaintInProgress()
{
    if (--paints > 0)
        return;
    QCoreApplication::instance()->removeEventFilter(&Filter());
    RequestDeferred();
}

bool PaintInProgress::Any()
{
    return paints > 0;
}

}  // namespace plat::detail
