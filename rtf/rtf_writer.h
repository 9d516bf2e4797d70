#pragma once

#include <string>
#include <vector>

namespace cc {

// Writes the results log as a Rich Text Format document: each line one
// paragraph, all in Courier New at 9 points. The lines are UTF-16 text, as the
// log holds it; the document is 7-bit ASCII: "\", "{" and "}" are escaped, a
// tab becomes \tab, a line separator (U+2028) \line, and every other code unit
// outside printable ASCII a \uN control word followed by its Windows-1252 byte
// as the fallback for readers without Unicode ("?" where there is none).
// An empty list gives a document without text.
std::string writeRtf(const std::vector<std::u16string>& lines);

}  // namespace cc
