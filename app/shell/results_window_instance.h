#pragma once

// The one results window of the program, which the shell owns: made by the
// maker (application_windows.h) on the first call while Results is null (the
// application makes it just after the main window is first shown; a Compute
// or a logged analysis before that makes it at once).  The rooms below get
// it from here through what the shell hands them: the main window a source
// of it, the analysis windows a log sink.

#include <functional>

class TResults;

extern TResults* Results;  // the one instance, made when first needed

TResults& resultsWindow();
void setResultsWindowMaker(std::function<void()> maker);
