#include "compute_view.h"

#include <QString>

#include "umain.h"
#include "uresults.h"

WindowComputeView::WindowComputeView(TMain& main, TResults& results)
    : m_main(main), m_results(results)
{
}

std::string WindowComputeView::EntryText(cc::EntryField entry)
{
    return m_main.EntryText(entry);
}

bool WindowComputeView::RhoZeroChecked()
{
    return m_main.RhoZeroChecked();
}

void WindowComputeView::SetOutput(cc::OutputField field, const std::string& text)
{
    m_main.SetOutput(field, text);
}

void WindowComputeView::ReturnToEntry()
{
    m_main.ReturnToEntry();
}

void WindowComputeView::AddLogLine(const std::string& line)
{
    m_results.AddLogLine(QString::fromStdString(line));
}

void WindowComputeView::SetStatusText(const std::string& text)
{
    m_results.SetStatusText(QString::fromStdString(text));
}

void WindowComputeView::ShowResults()
{
    m_results.ShowResults();
}
