#pragma once

// Printing without freezing the windows: the print server is asked for the
// default printer, and later handed the job, on threads of their own; the
// log is laid out on the window thread between the two, once the paper is
// known. The windows keep responding however long the server takes, and the
// outcome comes back to the window thread.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

#include "print_server.h"

// Lays the document out on the given paper; returns the PDF bytes.
using RenderPdf = std::function<QByteArray(const PaperArea& paper)>;
// Called once with the outcome; serverMessage is the server's reason for a refused job.
using PrintFinished = std::function<void(PrintFailure failure, const QString& serverMessage)>;

// Starts printing; `finished` is called later, on the window thread, unless
// `context` is destroyed first: then the threads end on their own unheard.
// Throws, having started nothing, when no thread can be made.
void printInBackground(QObject* context, RenderPdf render, PrintFinished finished);
