// SPDX-License-Identifier: GPL-3.0-or-later
// Replaces Qt's own header in the logic libraries only (tw_logic_only in src/CMakeLists.txt).
#error "Qt Widgets header in a logic file: logic uses Qt Core only, windows the window library"
