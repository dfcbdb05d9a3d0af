#pragma once

// Runs the program: command line, German texts, main window. Returns the exit code.
int runTarifwacht(int argc, char** argv);
