#pragma once

// The main window, "Compare correlations", and the one place where the
// Compute action is started:
//
//   Edit1..Edit4 (r1, n1, r2, n2)        entry texts, untrimmed
//        |  Button1Click (Compute; Enter in an entry or on the check box)
//        v
//   cc::RunCompute(state, view)  ->  statistics  ->  digit masks
//        |
//        +--> Edit5..Edit8 (z, p12, p1, p2)        SetOutput
//        +--> Results: header and result lines, status text, shown
//        +--> ReturnToEntry: Edit1 focused and selected, this window in front
//
// Clear, Exit and the Rho = 0 switch work on this window alone.  The
// controls, their captions, geometry, tab order and default button come from
// umain.ui; this class adds the behaviour.

#include <QDialog>
#include <functional>
#include <string>

#include "compare/compute.h"
#include "ui_umain.h"

class TResults;

class TMain : public QDialog, public Ui_TMain {
    Q_OBJECT
public:
    explicit TMain(QWidget* parent = nullptr);

    // The main window's part of the Compute action's view.
    std::string EntryText(cc::EntryField entry) const;
    bool RhoZeroChecked() const;
    void SetOutput(cc::OutputField field, const std::string& text);
    void ReturnToEntry();

    // RunCount and HeaderState of the Compute action.
    const cc::ComputeState& computeState() const { return m_computeState; }

    // Where Compute writes: the results window, which the shell owns and
    // makes on first use (application_windows.h).  Without a source a
    // Compute fails with the error box.
    using ResultsWindowSource = std::function<TResults&()>;
    void setResultsWindowSource(ResultsWindowSource source) { m_resultsWindow = std::move(source); }

public slots:
    void Button2Click();
    void Button1Click();
    void Button3Click();
    void CheckBox1Click();
    void FormCreate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* entryEdit(cc::EntryField entry) const;
    QLineEdit* outputEdit(cc::OutputField field) const;
    void scaleDesignGeometry();
    void bringToFront();
    void watchEntryReturn(QEvent* event);

    TResults& resultsWindow() const;

    cc::ComputeState m_computeState{};
    ResultsWindowSource m_resultsWindow;
    // Set by ReturnToEntry until the user works in Edit1 or leaves it: while
    // it is set, Edit1 gets its whole text selected again whenever this
    // window gets the focus back.
    bool m_entryReturnPending = false;
};

// The one main window, created at start-up.
extern TMain* Main;
