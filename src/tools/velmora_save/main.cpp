/*
 * Passes the arguments and standard streams to RunSaveTool and returns its status.
 */
#include <iostream>

#include "tools/velmora_save/SaveTool.h"

int main(int argc, char** argv) { return Tools::RunSaveTool(argc, argv, std::cout, std::cerr); }
