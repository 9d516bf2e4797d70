#pragma once

#include <QByteArray>

#include "print_server.h"

class QTextDocument;

// The log as the printer gets it: a PDF document on the printer's paper,
// laid out over the whole printable area (no margins of its own), broken
// into pages where the lines run over; an empty log gives one blank page.
// The document's title is empty. Between pages the windows keep responding.
QByteArray renderLogPdf(const QTextDocument& log, const PaperArea& paper);
