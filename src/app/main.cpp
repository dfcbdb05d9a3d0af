// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

int main(int argc, char** argv)
{
    // The result of runTarifwacht becomes the process's exit code.
    return runTarifwacht(argc, argv);
}
