#include "stats/numerr.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace cc {
namespace {

void writeToStandardError(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
}

NumErrBox& box() {
    thread_local NumErrBox current = writeToStandardError;
    return current;
}

}  // namespace

void setNumErrBox(NumErrBox newBox) { box() = std::move(newBox); }
void resetNumErrBox() { box() = writeToStandardError; }

void NUMERR(const char* message) {
    // A box that cannot be shown must not keep the process alive.
    try {
        box()(message);
    } catch (const NumErrHandOff&) {
        throw;
    } catch (...) {
    }
    std::exit(1);
}

}  // namespace cc
