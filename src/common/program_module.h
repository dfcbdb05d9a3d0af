// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The modules the program loads at run time, when first needed (the sound system, the charts):
// they lie in <libdir>/tarifwacht, in the build tree as once installed.

#include <QLibrary>
#include <QStringList>

#include <functional>

// Where a module of that file name is looked for, in this order: relative to the program's
// directory in the build tree and in the installed layout, at the installed place, and beside
// the program.
QStringList programModuleCandidates(const char* fileName);

// Tries the candidates in order until `make` succeeds with the function a module exports as
// `symbol` (make returns false when the module belongs to another version of the program). A
// module is never unloaded: what `make` made lives in its code. Returns why none served, one text
// per candidate that failed, or "not found" with the places looked at; empty on success.
QStringList loadProgramModule(const QStringList& candidates, const char* symbol,
                              const std::function<bool(QFunctionPointer)>& make);
