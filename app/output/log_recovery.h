#pragma once

#include <QString>
#include <string>
#include <vector>

// When a statistical routine fails, the process ends (status 1) and the log
// the user built in the session would go with it. Before that, the log's
// lines (the results window's, as the shell hands them over) are written, as RTF like Save writes it, to a new file in the
// user's data folder ($XDG_DATA_HOME/corrcompare, normally
// ~/.local/share/corrcompare), and a box after the routine's own says where.
// A data folder that cannot be made or written does not cost the log: it
// goes to the temporary folder instead, and failing that to the home folder.

// What became of the log: the text of the box that tells the user, empty
// when the log is empty (nothing to keep).
struct LogRecovery {
    QString text;
    bool kept = false;
};

// Keeps the log's lines in a recovery file, through the document saver.
LogRecovery keepLogForRecovery(const std::vector<std::u16string>& logLines);

// The box with that text: caption the application's title, one OK button;
// the information icon where the log was kept, the warning icon where not.
void showRecoveryBox(const LogRecovery& recovery);

inline constexpr const char* kLogKeptMessage = "The results log of this session was kept in the file %1";
inline constexpr const char* kLogNotKeptMessage = "The results log of this session could not be kept: %1";
// The reason when every folder failed: each folder tried, with the system's reason.
inline constexpr const char* kNoFolderTookTheLog = "no folder would take it (%1)";
