#pragma once

// The decimal separator of the user's regional settings, as the windows and
// the command-line companion both use it.
//
// The numeric locale is named by the first of LC_ALL, LC_NUMERIC and LANG
// that is set and not empty ("C" when none is), category by category as
// POSIX orders them, and its separator comes from Qt's own locale data.  So
// the answer does not depend on which locales the system has generated, nor
// on any other category naming a locale that is missing ("LC_CTYPE=xx_YY"),
// which makes setlocale(LC_ALL, "") fail as a whole.
//
// Read anew on every call so that a change of the settings takes effect at
// the next Compute.  "." when the locale's separator is not one ASCII
// character.
char systemDecimalSeparator();
