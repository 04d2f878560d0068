// What the thread sanitizer build leaves out of its reports: Qt's own threads and locks. Qt is
// not built for the sanitizer, so it cannot see Qt's locks (a file dialog's background thread
// hands file information over under them) and would report Qt's memory copies and frees as
// races. Only calls made from Qt's own code are left out; every access of ours is still checked.
// GLib, under Qt's event loop in its threads, is not built for the sanitizer either.
#if defined(__SANITIZE_THREAD__)

extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt6Core.so\n"
           "called_from_lib:libQt6Gui.so\n"
           "called_from_lib:libQt6Widgets.so\n"
           "called_from_lib:libglib-2.0.so\n";
}

#endif
