#pragma once

#include <string>
#include <string_view>

namespace quarrion {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(std::string_view bytes);
bool isAscii(std::string_view bytes);

// Code page 936 / GB18030 to UTF-8 and back. Bytes that are not GB18030 decode to
// U+FFFD; every Unicode character has a GB18030 form, so encoding loses nothing
// (text that is not valid UTF-8 has its bad bytes encoded as U+FFFD).
std::string decodeGb18030(std::string_view bytes);
std::string encodeGb18030(std::string_view utf8);

} // namespace quarrion
