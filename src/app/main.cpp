#include "app/application.h"

int main(int argc, char** argv)
{
    return runTarifwacht(argc, argv);
}
