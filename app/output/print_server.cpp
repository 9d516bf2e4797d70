#include "print_server.h"

#include <QLibrary>
#include <atomic>
#include <cups/cups.h>
#include <sys/socket.h>

namespace {

std::atomic<double> g_serverSilenceLimit{kServerSilenceLimit};

// The client library's calls, resolved when the first print needs them:
// linked at start-up, the library and the twenty it pulls in (TLS, Kerberos,
// service discovery) would cost some 4 ms and 3.5 MB before the first window.
struct ClientCalls {
    decltype(&::httpConnect2) httpConnect2 = nullptr;
    decltype(&::httpSetTimeout) httpSetTimeout = nullptr;
    decltype(&::httpClose) httpClose = nullptr;
    decltype(&::cupsServer) cupsServer = nullptr;
    decltype(&::ippPort) ippPort = nullptr;
    decltype(&::cupsEncryption) cupsEncryption = nullptr;
    decltype(&::cupsLastErrorString) cupsLastErrorString = nullptr;
    decltype(&::cupsGetNamedDest) cupsGetNamedDest = nullptr;
    decltype(&::cupsCopyDestInfo) cupsCopyDestInfo = nullptr;
    decltype(&::cupsGetDestMediaDefault) cupsGetDestMediaDefault = nullptr;
    decltype(&::cupsFreeDestInfo) cupsFreeDestInfo = nullptr;
    decltype(&::cupsFreeDests) cupsFreeDests = nullptr;
    decltype(&::cupsCreateJob) cupsCreateJob = nullptr;
    decltype(&::cupsStartDocument) cupsStartDocument = nullptr;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData = nullptr;
    decltype(&::cupsFinishDocument) cupsFinishDocument = nullptr;
    decltype(&::cupsCancelJob2) cupsCancelJob2 = nullptr;
};

template <typename Function>
bool resolve(QLibrary& library, const char* name, Function& call) {
    call = reinterpret_cast<Function>(library.resolve(name));
    return call != nullptr;
}

ClientCalls loadClientCalls() {
    // Never unloaded: the library keeps state between jobs.
    static QLibrary library(QStringLiteral("cups"), 2);
    ClientCalls c;
    const bool complete =
        resolve(library, "httpConnect2", c.httpConnect2) && resolve(library, "httpSetTimeout", c.httpSetTimeout) &&
        resolve(library, "httpClose", c.httpClose) && resolve(library, "cupsServer", c.cupsServer) &&
        resolve(library, "ippPort", c.ippPort) && resolve(library, "cupsEncryption", c.cupsEncryption) &&
        resolve(library, "cupsLastErrorString", c.cupsLastErrorString) &&
        resolve(library, "cupsGetNamedDest", c.cupsGetNamedDest) &&
        resolve(library, "cupsCopyDestInfo", c.cupsCopyDestInfo) &&
        resolve(library, "cupsGetDestMediaDefault", c.cupsGetDestMediaDefault) &&
        resolve(library, "cupsFreeDestInfo", c.cupsFreeDestInfo) && resolve(library, "cupsFreeDests", c.cupsFreeDests) &&
        resolve(library, "cupsCreateJob", c.cupsCreateJob) &&
        resolve(library, "cupsStartDocument", c.cupsStartDocument) &&
        resolve(library, "cupsWriteRequestData", c.cupsWriteRequestData) &&
        resolve(library, "cupsFinishDocument", c.cupsFinishDocument) &&
        resolve(library, "cupsCancelJob2", c.cupsCancelJob2);
    return complete ? c : ClientCalls{};
}

// Null when the client library cannot be loaded.
const ClientCalls* clientCalls() {
    static const ClientCalls calls = loadClientCalls();
    return calls.httpConnect2 != nullptr ? &calls : nullptr;
}

constexpr const char* kNoClientLibrary = "the print server's client library (libcups.so.2) cannot be loaded";

int giveUp(http_t*, void*) { return 0; }

// A connection to the user's print server that gives up on silence.
class Connection {
public:
    explicit Connection(const ClientCalls& cups)
        : m_cups(cups),
          m_http(cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC, cups.cupsEncryption(), 1,
                                   kServerConnectLimitMs, nullptr)) {
        if (m_http != nullptr) m_cups.httpSetTimeout(m_http, g_serverSilenceLimit.load(), giveUp, nullptr);
    }
    ~Connection() {
        if (m_http != nullptr) m_cups.httpClose(m_http);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    http_t* get() const { return m_http; }

private:
    const ClientCalls& m_cups;
    http_t* m_http;
};

std::string lastServerMessage(const ClientCalls& cups) {
    const char* message = cups.cupsLastErrorString();
    return message != nullptr ? message : "";
}

}  // namespace

void setServerSilenceLimit(double seconds) { g_serverSilenceLimit.store(seconds); }

DefaultPrinter lookUpDefaultPrinter() {
    const ClientCalls* cups = clientCalls();
    if (cups == nullptr) return {PrintFailure::NoDefaultPrinter, {}, {}};
    Connection server(*cups);
    if (server.get() == nullptr) return {PrintFailure::NoDefaultPrinter, {}, {}};
    cups_dest_t* destination = cups->cupsGetNamedDest(server.get(), nullptr, nullptr);
    if (destination == nullptr) return {PrintFailure::NoDefaultPrinter, {}, {}};

    DefaultPrinter found{PrintFailure::PrinterNotValid, destination->name, {}};
    if (cups_dinfo_t* info = cups->cupsCopyDestInfo(server.get(), destination)) {
        cups_size_t size{};
        if (cups->cupsGetDestMediaDefault(server.get(), destination, info, 0, &size) && size.width > 0 &&
            size.length > 0) {
            found.failure = PrintFailure::None;
            found.paper = {size.width, size.length, size.left, size.top, size.right, size.bottom};
        }
        cups->cupsFreeDestInfo(info);
    }
    cups->cupsFreeDests(1, destination);
    return found;
}

Submission submitPdf(const std::string& printer, const std::string& title, const std::string& pdf) {
    const ClientCalls* cups = clientCalls();
    if (cups == nullptr) return {PrintFailure::JobRefused, kNoClientLibrary};
    Connection server(*cups);
    if (server.get() == nullptr) return {PrintFailure::JobRefused, lastServerMessage(*cups)};
    const int job = cups->cupsCreateJob(server.get(), printer.c_str(), title.c_str(), 0, nullptr);
    if (job <= 0) return {PrintFailure::JobRefused, lastServerMessage(*cups)};
    if (cups->cupsStartDocument(server.get(), printer.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1) !=
            HTTP_STATUS_CONTINUE ||
        cups->cupsWriteRequestData(server.get(), pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE) {
        const std::string reason = lastServerMessage(*cups);
        cups->cupsFinishDocument(server.get(), printer.c_str());
        cups->cupsCancelJob2(server.get(), printer.c_str(), job, 0);  // nothing half-sent is printed
        return {PrintFailure::JobRefused, reason};
    }
    if (cups->cupsFinishDocument(server.get(), printer.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return {PrintFailure::JobRefused, lastServerMessage(*cups)};
    return {};
}
