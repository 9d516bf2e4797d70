#pragma once

#include <QByteArrayView>
#include <QString>

// Writes a document to the file the user chose, so that a failure never
// costs them what was there.
//
// A plain file of the user's own is replaced as a whole (QSaveFile): the new
// bytes go to a temporary file beside it, which takes the old one's place only
// once every byte is on disk; any failure leaves the old file byte for byte.
// Where the folder refuses the temporary file, the file is written in place.
// Symbolic links stay: QSaveFile replaces the file they lead to.
//
// What replacing would break is written in place: a file with several hard
// links (the others would keep the old text), of another owner or group (the
// new file would be the user's), a named pipe or a device node (it would
// become a plain file). A plain file's space is reserved before its first byte
// changes, so a full disk fails without touching it. A named pipe that nobody
// reads cannot be opened, rather than making the window wait for a reader.
//
// Every file the program writes goes through here; a window that opens a file
// of its own would lose an old file to the next full disk.
enum class SaveResult { Saved, CannotCreate, WriteFailed };

// What became of a save, and why it failed in the system's words ("No space
// left on device"); the reason is empty when the document was saved.
struct SaveOutcome {
    SaveResult result = SaveResult::Saved;
    QString reason;

    bool saved() const { return result == SaveResult::Saved; }
};

SaveOutcome saveDocument(const QString& fileName, QByteArrayView document);

// The message of a failed save: the file and the system's reason.
inline constexpr const char* kCannotSaveMessage = "Cannot save %1: %2";

// Saves the document or throws a cc::Exception with that message, for the
// application's error box.
void saveDocumentOrThrow(const QString& fileName, QByteArrayView document);
