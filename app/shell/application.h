#pragma once

#include <QApplication>
#include <QString>

#include "app_identity.h"
#include "user_locale/decimal_separator.h"

// The application object.  Every event passes through notify(), so this is
// the one place where an exception that escapes an event handler (a button,
// a menu command, a key) is caught: the handler ends there, its message is
// shown in the application's error box, and the loop goes on with the next
// event, keeping whatever the handler had done.  It also sets up the
// program's identity (app_identity.h): the title, the icon, the last work
// window.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The caption of the application's error box (applicationTitle()).
    static QString title();
};
