// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/SystemErrorText.h"

#include <cerrno>

namespace quarrion {

// Picks a fixed sentence by a switch on the number passed in and never reads errno itself, so the
// caller must save errno before another call changes it.
std::string systemErrorText(int error) {
    switch (error) {
    case ENOENT:
        // The one sentence with a line break inside, so whatever shows it needs room for two
        // lines.
        return "无法找到该文件。\n请验证给出的路径和文件名是否正确。";
    case ENOTDIR:
        return "路径中的某一部分不是文件夹。";
    case EACCES:
    case EPERM:
        return "没有访问该文件的权限。";
    case EROFS:
        return "文件所在的磁盘是只读的。";
    case ENOSPC:
        return "磁盘已满。";
#ifdef EDQUOT
    // Not every platform defines this code; without the guard the switch would not compile there.
    case EDQUOT:
        return "已超出磁盘配额。";
#endif
    case EISDIR:
        return "这是一个文件夹，不是文件。";
    case ENAMETOOLONG:
        return "文件名或路径太长。";
    case ELOOP:
        return "符号链接层数太多或构成循环。";
    case EEXIST:
        return "该文件已存在。";
    case EBUSY:
    case ETXTBSY:
        return "该文件正被使用。";
    case EIO:
        return "读写磁盘时出错。";
    case EMFILE:
    case ENFILE:
        return "打开的文件太多。";
    case ENOMEM:
        return "内存不足。";
    case EFBIG:
        return "文件太大。";
    case ENXIO:
    case ENODEV:
        return "该设备不存在或未就绪。";
    case EXDEV:
        return "不能跨磁盘移动文件。";
    case EINVAL:
        return "文件名或操作无效。";
    case EAGAIN:
        return "文件暂时不可用，请稍后再试。";
    default:
        // Zero and negative values land here too: 0 gives the sentence with number 0, not an empty
        // string.
        return "发生系统错误（错误号 " + std::to_string(error) + "）。";
    }
}

} // namespace quarrion
