#include "results_window_instance.h"

#include "stats/exceptions.h"
#include "uresults.h"

TResults* Results = nullptr;

namespace {

std::function<void()>& resultsWindowMaker() {
    static std::function<void()> maker;
    return maker;
}

}  // namespace

void setResultsWindowMaker(std::function<void()> maker) { resultsWindowMaker() = std::move(maker); }

TResults& resultsWindow() {
    if (Results == nullptr && resultsWindowMaker()) resultsWindowMaker()();
    if (Results == nullptr) throw cc::Exception("The results window could not be made");
    return *Results;
}
