#pragma once

// What the program does when the numeric core reports a fault: a math error
// ("sqrt: DOMAIN error") goes to its box and the work goes on; a failed
// statistical routine keeps the results log in a recovery file
// (log_recovery.h), shows its box, then the box that says where the log
// went, and the process ends with status 1.

// Routes the math-error reports and the failure box of the numeric core to
// the boxes of message_boxes.h; the log kept is that of the results window
// the shell made, if any.
void installNumericBoxes();
