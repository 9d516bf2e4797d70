#pragma once

#include <stdexcept>

namespace corrcompare_cli {

// An input or output that cannot be used; the message names it and says why.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace corrcompare_cli
