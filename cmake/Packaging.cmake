# SPDX-License-Identifier: GPL-3.0-or-later
# `make package`: the Debian package quarrion_<version>_amd64.deb, made by CPack from
# what `cmake --install` puts in place, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarrion)
set(CPACK_PACKAGE_VENDOR "The Quarrion developers")
set(CPACK_PACKAGE_CONTACT "The Quarrion developers <quarrion@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://quarrion.example.org/")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# The programs stripped, as Debian ships them; no debug information in the package.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries from the programs themselves (dpkg-shlibdeps); then what they only
# load or call at run time: the Song face of the dialogs and the Kai face of the
# printed headers, Qt's Chinese texts, and the desktop's opener for the help pages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming, fonts-arphic-ukai, qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The synopsis is the project's DESCRIPTION; then the text in English and in Chinese.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quarrion is a desktop calculator for the mix-proportion design of ordinary
concrete by the Chinese code JGJ 55-2011: the mass and the absolute-volume
methods, water-reducing admixtures, the construction mix, batch quantities,
the laboratory correction, the strength standard deviation, trial mixes and
their adjustment, the compliance check of a mix and the strength evaluation
of a lot by GB/T 50107-2010. Each calculation appends a step-by-step report
in Simplified Chinese to a text document that can be edited, saved and
printed. quarrion-calc runs the same calculators on the command line.
.
Quarrion 是按 JGJ 55-2011《普通混凝土配合比设计规程》设计普通混凝土
配合比的计算程序：质量法、体积法、掺减水剂的配合比、施工配合比、投料量、
校正试验室配合比、混凝土强度标准差、试配与调整、配合比规范核查和混凝土
强度检验评定。每次计算的中文计算书追加到可编辑、保存和打印的文本文档中。
命令行程序 quarrion-calc 运行同样的计算。")

include(CPack)
