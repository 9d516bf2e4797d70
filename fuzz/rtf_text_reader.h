#pragma once

// A small reader of Rich Text Format, for tests only: it checks that a
// document is well-formed 7-bit RTF and gives back its text, paragraph by
// paragraph, as UTF-16 code units.  It knows the groups, control words and
// control symbols that plain text needs (\par, \line, \tab, \uN with \ucN
// fallbacks, \'hh in Windows-1252, escaped "\", "{" and "}"), skips the
// font table and "\*" destinations, and ignores formatting words.

#include <string>
#include <string_view>
#include <vector>

namespace rtf_test {

struct RtfText {
    bool valid = false;
    std::string error;                      // why the document is not valid
    std::vector<std::u16string> paragraphs;  // text closed by \par
    std::u16string trailing;                 // text after the last \par
    std::vector<std::string> fonts;          // names in the font table
    int fontSizeHalfPoints = 24;             // the last \fsN; RTF's default is 12 points
};

RtfText readRtf(std::string_view document);

}  // namespace rtf_test
