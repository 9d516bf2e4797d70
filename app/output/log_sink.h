#pragma once

// Where an analysis window writes the lines it adds to the session's log:
// a function the shell hands it when it makes the window, which appends the
// line to the results window and shows that window.  The analysis rooms
// never reach for the results window themselves.

#include <QString>
#include <functional>

using LogSink = std::function<void(const QString& line)>;
