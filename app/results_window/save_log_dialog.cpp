#include "save_log_dialog.h"

#include <QFileInfo>
#include <QLineEdit>

namespace {

// Each filter is its caption followed by its pattern in parentheses; the
// dialog shows only the caption (HideNameFilterDetails).
const QString kTextFilter = QStringLiteral("Text (*.txt) (*.txt)");
const QString kAllFilter = QStringLiteral("All (*.*) (*)");

}  // namespace

SaveLogDialog::SaveLogDialog(QWidget* parent) : QFileDialog(parent) {
    setObjectName(QStringLiteral("SaveDialog1"));
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setDefaultSuffix(QStringLiteral("txt"));
    setOption(QFileDialog::HideNameFilterDetails);
    setNameFilters({kTextFilter, kAllFilter});
    selectNameFilter(kTextFilter);
    setOption(QFileDialog::DontConfirmOverwrite);
}

void SaveLogDialog::accept() {
    // What was typed, without the default suffix that selectedFiles() adds.
    const QString suffix = defaultSuffix();
    setDefaultSuffix(QString());
    const QStringList typed = selectedFiles();
    setDefaultSuffix(suffix);
    if (typed.size() == 1 && QFileInfo(typed.first()).isDir()) {
        setDirectory(typed.first());
        // The folder's name is no file name: the user types one afresh.
        if (auto* nameEdit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) nameEdit->clear();
        return;
    }
    QFileDialog::accept();
}
