#pragma once

// Work that can wait until a window is on the screen: it runs once, in the
// event loop's next round after the window's first exposure, so that the
// user sees the window without waiting for it.

#include <functional>

class QWidget;

// Call after window->show().
void runAfterFirstShow(QWidget& window, std::function<void()> work);
