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
enum class SaveResult { Saved, CannotCreate, WriteFailed };

SaveResult saveDocument(const QString& fileName, QByteArrayView document);
