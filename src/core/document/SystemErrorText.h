// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The reasons the system gives for a failed file operation, in the user's words: the
// one table that turns an errno value into the Chinese sentence the desktop program
// and quarrion-calc show after "打开文档失败。" or "保存文档失败。" and the file's name.

#include <string>

namespace quarrion {

// The sentence for `error` (an errno value); an unknown value gets a general sentence
// with its number.
std::string systemErrorText(int error);

} // namespace quarrion
