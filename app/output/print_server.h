#pragma once

// The print server (CUPS), asked through its own client library so that
// every answer is checked: Qt's printer hands a job over without looking at
// the result, and asks on the window thread with minute-long waits.
//
// Each call opens its own connection, may take seconds and blocks: call it
// off the window thread. A server that stays silent for kServerSilenceLimit
// seconds (or what setServerSilenceLimit set) in the middle of a request is
// given up, as is one that cannot be reached in kServerConnectLimitMs.

#include <string>

inline constexpr double kServerSilenceLimit = 15.0;
inline constexpr int kServerConnectLimitMs = 15000;

// How long the requests that start from now on wait for a silent server;
// tests shorten it rather than wait the full limit.
void setServerSilenceLimit(double seconds);

// The paper of the printer's default medium and its printable area, in
// hundredths of a millimetre.
struct PaperArea {
    int width = 0;
    int length = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

enum class PrintFailure { None, NoDefaultPrinter, PrinterNotValid, JobRefused };

struct DefaultPrinter {
    PrintFailure failure = PrintFailure::None;
    std::string name;
    PaperArea paper;
};

// The user's or the server's default printer and its default paper;
// NoDefaultPrinter when there is none or the server does not answer,
// PrinterNotValid when the printer does not tell its paper.
DefaultPrinter lookUpDefaultPrinter();

struct Submission {
    PrintFailure failure = PrintFailure::None;
    std::string serverMessage;  // the server's reason when it refused the job
};

// Hands a PDF document to the printer as one job with the given title;
// JobRefused, with the server's reason, unless the server took it whole.
Submission submitPdf(const std::string& printer, const std::string& title, const std::string& pdf);
