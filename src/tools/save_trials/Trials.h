#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Tools {

struct TrialOptions {
    std::string game;  // the velmora program
    std::string shim;  // the fault-injection library
    std::filesystem::path work;
    int killTrials = 1000;
    int faultTrials = 200;
    int jobs = 1;
    unsigned seed = 1;
};

// Tallies of one kind of trial.
struct Tally {
    int runs = 0;
    int killed = 0;
    int oldRecord = 0;    // the save the run started on
    int newRecord = 0;    // one the run wrote
    int tempLeft = 0;     // a kill left the write's temporary file (the next save removes it)
    int failedSaves = 0;  // runs that said their progress was not saved
    std::vector<std::string> failures;
};

struct TrialReport {
    int referenceSaves = 0;
    int distinctRecords = 0;
    long long referenceMs = 0;
    std::map<std::string, Tally> tallies;  // by trial kind
    bool ok() const;
};

// Starts the game on a valid save again and again, forcing a save every frame: killed at random
// instants, and under injected write faults. Each save on disk afterwards must be the record the run
// started on or one it wrote, whole; at most the killed write's temporary file may be left, and the
// next save must remove it.
TrialReport RunSaveTrials(const TrialOptions& options);

}  // namespace Tools
