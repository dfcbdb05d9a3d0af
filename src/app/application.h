// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the program: command line, German texts, main window. Returns the exit code.
int runTarifwacht(int argc, char** argv);
