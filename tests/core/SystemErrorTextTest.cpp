// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/SystemErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace quarrion {
namespace {

// Checks that systemErrorText gives common errno values a fixed Chinese sentence and other values
// a general one with the number in it. hasLatinLetter can test single bytes because in UTF-8 the
// bytes of a Chinese character are all 0x80 or above and never match a letter.
bool hasLatinLetter(const std::string& text) {
    for (const char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return true;
    return false;
}

TEST(SystemErrorText, CommonCausesHaveTheirOwnChineseSentence) {
    struct Case {
        int error;
        const char* text;
    } cases[] = {
        {ENOENT, "无法找到该文件。\n请验证给出的路径和文件名是否正确。"},
        {ENOTDIR, "路径中的某一部分不是文件夹。"},
        {EACCES, "没有访问该文件的权限。"},
        {EPERM, "没有访问该文件的权限。"},
        {EROFS, "文件所在的磁盘是只读的。"},
        {ENOSPC, "磁盘已满。"},
        {EDQUOT, "已超出磁盘配额。"},
        {EISDIR, "这是一个文件夹，不是文件。"},
        {ENAMETOOLONG, "文件名或路径太长。"},
        {ELOOP, "符号链接层数太多或构成循环。"},
        {EEXIST, "该文件已存在。"},
        {EBUSY, "该文件正被使用。"},
        {ETXTBSY, "该文件正被使用。"},
        {EIO, "读写磁盘时出错。"},
        {EMFILE, "打开的文件太多。"},
        {ENFILE, "打开的文件太多。"},
        {ENOMEM, "内存不足。"},
        {EFBIG, "文件太大。"},
        {ENXIO, "该设备不存在或未就绪。"},
        {ENODEV, "该设备不存在或未就绪。"},
        {EXDEV, "不能跨磁盘移动文件。"},
        {EINVAL, "文件名或操作无效。"},
        {EAGAIN, "文件暂时不可用，请稍后再试。"},
    };
    for (const auto& c : cases) {
        // Adds the errno value to a failure's message, since the two texts alone don't tell cases
        // with the same sentence apart, such as EACCES and EPERM.
        SCOPED_TRACE(c.error);
        EXPECT_EQ(systemErrorText(c.error), c.text);
    }
}

TEST(SystemErrorText, AnyOtherValueGetsAGeneralSentenceWithItsNumber) {
    // EPIPE's number is taken from the macro because errno values differ between platforms.
    EXPECT_EQ(systemErrorText(EPIPE), "发生系统错误（错误号 " + std::to_string(EPIPE) + "）。");
    EXPECT_EQ(systemErrorText(9999), "发生系统错误（错误号 9999）。");
}

TEST(SystemErrorText, NoValueIsSaidInEnglish) {
    // Digits are not letters, so the general sentence passes with its number.
    for (int error = 1; error < 200; ++error) {
        SCOPED_TRACE(error);
        EXPECT_FALSE(hasLatinLetter(systemErrorText(error)));
    }
}

} // namespace
} // namespace quarrion
