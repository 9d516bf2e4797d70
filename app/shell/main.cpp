#include "application.h"
#include "application_windows.h"
#include "fatal_error.h"
#include "message_boxes.h"
#include "stats/numeric_environment.h"

// Start-up: the numeric environment, the application object, the windows,
// then the event loop.  A failure before the loop runs is shown in the
// application's error box; the exit status is 0 in every case that comes
// back here (a failed statistical routine ends the process itself, status 1).
int main(int argc, char** argv)
{
    cc::InitNumericEnvironment();
    Application application(argc, argv);
    installNumericBoxes();
    return runGuarded([] {
        ApplicationWindows windows;
        windows.show();
        Application::exec();
    });
}
