#pragma once

#include <QString>

// When a statistical routine fails, the process ends (status 1) and the log
// the user built in the session would go with it. Before that, the results
// window's log is written, as RTF like Save writes it, to a new file in the
// user's data folder ($XDG_DATA_HOME/corrcompare, normally
// ~/.local/share/corrcompare), and a box after the routine's own says where.

// Keeps the log in a recovery file. Returns the text of the box that tells
// the user about it, or an empty text when the log is empty (nothing to keep).
QString keepLogForRecovery();

// The box with that text: caption the application's title, one OK button.
void showRecoveryBox(const QString& text);

inline constexpr const char* kLogKeptMessage = "The results log of this session was kept in the file %1";
inline constexpr const char* kLogNotKeptMessage = "The results log of this session could not be kept: %1";
