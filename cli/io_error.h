#pragma once

#include "stats/exceptions.h"

namespace corrcompare_cli {

// An input or output that cannot be used; the message names it and says why.
class IoError : public cc::Exception {
public:
    using cc::Exception::Exception;
};

}  // namespace corrcompare_cli
