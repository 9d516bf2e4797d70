#include "analysis_menu.h"
#include "application.h"
#include "message_boxes.h"
#include "stats/numeric_environment.h"
#include "umain.h"
#include "uresults.h"

// Start-up: the numeric environment, the application object, the main window
// (first, so it is the one whose closing ends the loop), the hidden results
// window, then the event loop.  A failure before the loop runs is shown in the
// application's error box; the exit status is 0 in every case that comes
// back here (a failed statistical routine ends the process itself, status 1).
int main(int argc, char** argv)
{
    cc::InitNumericEnvironment();
    Application application(argc, argv);
    installNumericBoxes();
    return runGuarded([] {
        // The globals never outlive the windows, whichever way this ends.
        struct ClearGlobals {
            ~ClearGlobals() { Results = nullptr; Main = nullptr; }
        } clearGlobals;
        TMain mainWindow;
        Main = &mainWindow;
        TResults resultsWindow;
        Results = &resultsWindow;
        new AnalysisMenu(mainWindow, resultsWindow);  // owned by the main window
        mainWindow.show();
        Application::exec();
    });
}
