#include "user_locale/decimal_separator.h"

#include <QLocale>

char systemDecimalSeparator()
{
    // QLocale::system() resolves the numeric category from the environment
    // as described in the header, without asking the C library.
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point.front().unicode() < 0x80)
        return static_cast<char>(point.front().unicode());
    return '.';
}
