#include "print_server.h"

#include <cups/cups.h>
#include <sys/socket.h>

namespace {

int giveUp(http_t*, void*) { return 0; }

// A connection to the user's print server that gives up on silence.
class Connection {
public:
    Connection()
        : m_http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              kServerConnectLimitMs, nullptr)) {
        if (m_http != nullptr) httpSetTimeout(m_http, kServerSilenceLimit, giveUp, nullptr);
    }
    ~Connection() {
        if (m_http != nullptr) httpClose(m_http);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    http_t* get() const { return m_http; }

private:
    http_t* m_http;
};

std::string lastServerMessage() {
    const char* message = cupsLastErrorString();
    return message != nullptr ? message : "";
}

}  // namespace

DefaultPrinter lookUpDefaultPrinter() {
    Connection server;
    if (server.get() == nullptr) return {PrintFailure::NoDefaultPrinter, {}, {}};
    cups_dest_t* destination = cupsGetNamedDest(server.get(), nullptr, nullptr);
    if (destination == nullptr) return {PrintFailure::NoDefaultPrinter, {}, {}};

    DefaultPrinter found{PrintFailure::PrinterNotValid, destination->name, {}};
    if (cups_dinfo_t* info = cupsCopyDestInfo(server.get(), destination)) {
        cups_size_t size{};
        if (cupsGetDestMediaDefault(server.get(), destination, info, 0, &size) && size.width > 0 && size.length > 0) {
            found.failure = PrintFailure::None;
            found.paper = {size.width, size.length, size.left, size.top, size.right, size.bottom};
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, destination);
    return found;
}

Submission submitPdf(const std::string& printer, const std::string& title, const std::string& pdf) {
    Connection server;
    if (server.get() == nullptr) return {PrintFailure::JobRefused, lastServerMessage()};
    const int job = cupsCreateJob(server.get(), printer.c_str(), title.c_str(), 0, nullptr);
    if (job <= 0) return {PrintFailure::JobRefused, lastServerMessage()};
    if (cupsStartDocument(server.get(), printer.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(server.get(), pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE) {
        const std::string reason = lastServerMessage();
        cupsFinishDocument(server.get(), printer.c_str());
        cupsCancelJob2(server.get(), printer.c_str(), job, 0);  // nothing half-sent is printed
        return {PrintFailure::JobRefused, reason};
    }
    if (cupsFinishDocument(server.get(), printer.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return {PrintFailure::JobRefused, lastServerMessage()};
    return {};
}
