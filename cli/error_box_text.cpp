#include "error_box_text.h"

namespace corrcompare_cli {

std::string errorBoxText(const std::string& message) {
    if (message.empty() || static_cast<unsigned char>(message.back()) <= '.') return message;
    return message + '.';
}

}  // namespace corrcompare_cli
