#pragma once
#include <ostream>

namespace Tools {

// velmora-save: dump FILE | to-json FILE [OUT] | from-json JSON OUT. Returns the exit status.
int RunSaveTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace Tools
