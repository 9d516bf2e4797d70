#pragma once

// Two correlation matrices with their sample sizes, pasted or opened from
// files, for the "Many comparisons" window. The texts stay in the dialog,
// so a pair that could not be read can be mended and tried again.

#include <QDialog>
#include <QString>
#include <functional>

namespace Ui { class MatricesDialog; }

class MatricesDialog : public QDialog {
    Q_OBJECT
public:
    explicit MatricesDialog(QWidget* parent = nullptr);
    ~MatricesDialog() override;

    QString firstMatrix() const;
    QString secondMatrix() const;
    QString firstSize() const;
    QString secondSize() const;

    // Asks for a file to open; the window's own question by default.
    void setAskOpenFileName(std::function<QString()> ask) { m_askOpenFileName = std::move(ask); }

private:
    void openInto(bool first);

    Ui::MatricesDialog* m_ui = nullptr;
    std::function<QString()> m_askOpenFileName;
};
