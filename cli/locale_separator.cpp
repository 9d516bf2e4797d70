#include "locale_separator.h"

#include <clocale>
#include <cstring>

namespace corrcompare_cli {

char userDecimalSeparator() {
    char separator = '.';
    if (std::setlocale(LC_ALL, "") != nullptr) {
        const char* point = std::localeconv()->decimal_point;
        if (point != nullptr && std::strlen(point) == 1) separator = point[0];
    }
    std::setlocale(LC_NUMERIC, "C");
    return separator;
}

}  // namespace corrcompare_cli
