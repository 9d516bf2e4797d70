#pragma once

namespace corrcompare_cli {

// Takes the user's locale from the environment (LC_ALL, LC_NUMERIC, LANG)
// and gives its decimal separator: "." when none is set or when it is not a
// single byte.  The process's numeric locale is put back to "C" afterwards,
// so that nothing else reads numbers by the user's locale.
char userDecimalSeparator();

}  // namespace corrcompare_cli
