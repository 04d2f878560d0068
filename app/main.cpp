// The program: the application object runs the start-up routine, then the message loop until
// the main window is gone.
#include "app/startup.h"
#include "base/application.h"

int main(int argc, char** argv)
{
    CTesMFCApp application(rg_tessur_app::rg_startup_class::ClassInfo());
    if (!application.Start(argc, argv))
        return 1;
    return application.Run();
}
