#include "fatal_error.h"

#include <string>
#include <vector>

#include "log_recovery.h"
#include "message_boxes.h"
#include "results_window_instance.h"
#include "stats/math_functions.h"
#include "stats/numerr.h"
#include "uresults.h"

void installNumericBoxes()
{
    cc::setMathErrorReporter([](const cc::MathError& error) {
        showMathErrorBox(QString::fromStdString(cc::mathErrorText(error)));
    });
    // The log is kept before the box opens: nothing lost should the
    // process end while the box is shown.
    cc::setNumErrBox([](const std::string& message) {
        const LogRecovery recovery =
            keepLogForRecovery(Results != nullptr ? Results->logLines() : std::vector<std::u16string>());
        showNumErrBox(QString::fromStdString(message));
        if (!recovery.text.isEmpty())
            showRecoveryBox(recovery);
    });
}
