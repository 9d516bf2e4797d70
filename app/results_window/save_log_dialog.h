#pragma once

#include <QFileDialog>

// The results window's save dialog: title "Save As", the file types
// "Text (*.txt)" (selected) and "All (*.*)", ".txt" added to a name typed
// without an extension, and no question before an existing file is replaced.
//
// It writes only names the user typed or picked:
// - "All (*.*)" lists every file, also those without a dot, and leaves the
//   typed name as it is (a "*.*" pattern would hide dotless files and turn
//   "log.txt" into "log.*"): its pattern is "*", its caption still "All (*.*)";
// - the name of an existing folder, typed and confirmed, opens that folder
//   (the ".txt" would otherwise turn it into a new file "folder.txt").
class SaveLogDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit SaveLogDialog(QWidget* parent);

    void accept() override;
};
