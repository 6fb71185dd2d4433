/*
 * Turns the command line into trial options, hands them to RunSaveTrials and prints the report it
 * returns. The exit status is 0 when the report is ok, 1 when it is not and 2 when the trials
 * threw, so a caller can tell a bad save from a run that could not finish. The work folder is
 * removed on both of those paths unless --keep is given.
 */
#include <fmt/format.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>

#include "tools/save_trials/Trials.h"

// velmora-save-trials: kills the game while it saves, and makes its saves fail, again and again;
// prints a table of what was left on disk and exits 1 on any fault.
int main(int argc, char** argv) {
    Tools::TrialOptions o;
    bool keep = false;
    CLI::App cli{"Kill-during-save and write-fault trials of the game's save file", "velmora-save-trials"};
    cli.add_option("--game", o.game, "The velmora program")->required()->check(CLI::ExistingFile);
    cli.add_option("--shim", o.shim, "The fault-injection library (libvelmora_fault_shim.so)")
        ->required()
        ->check(CLI::ExistingFile);
    cli.add_option("--trials", o.killTrials, "Runs killed at a random instant")->check(CLI::Range(0, 1000000));
    cli.add_option("--fault-trials", o.faultTrials, "Runs under a full disk, a read-only folder or a failing disk")
        ->check(CLI::Range(0, 1000000));
    cli.add_option("--jobs", o.jobs, "Trials run side by side")->check(CLI::Range(1, 64));
    cli.add_option("--seed", o.seed, "Seed of the kill instants and fault points");
    cli.add_flag("--keep", keep, "Keep the work folder");
    // On a bad option, and on --help, this macro returns from main, so nothing below runs and no
    // work folder has been named yet.
    CLI11_PARSE(cli, argc, argv);
    // Relative paths would break in the game's own folder changes; the children get absolute ones.
    o.game = std::filesystem::absolute(o.game).string();
    o.shim = std::filesystem::absolute(o.shim).string();
    // The process id in the name keeps runs started side by side out of each other's folder.
    o.work = std::filesystem::temp_directory_path() / ("velmora_save_trials_" + std::to_string(::getpid()));

    Tools::TrialReport report;
    try {
        report = Tools::RunSaveTrials(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora-save-trials: %s\n", e.what());
        if (!keep) std::filesystem::remove_all(o.work);
        return 2;
    }
    fmt::print("Save trials (seed {}): the reference run wrote {} saves, {} distinct records; a run takes {} ms\n",
               o.seed, report.referenceSaves, report.distinctRecords, report.referenceMs);
    // The widths here and in the row format below must stay the same, or the columns shift.
    fmt::print("{:<50} {:>6} {:>7} {:>7} {:>7} {:>10} {:>12} {:>9}\n", "trial", "runs", "killed", "old", "new",
               "temp left", "failed save", "faults");
    for (const auto& [kind, t] : report.tallies)
        fmt::print("{:<50} {:>6} {:>7} {:>7} {:>7} {:>10} {:>12} {:>9}\n", kind, t.runs, t.killed, t.oldRecord,
                   t.newRecord, t.tempLeft, t.failedSaves, t.failures.size());
    // At most five failures of a kind are printed; with 12, the table still says 12.
    for (const auto& [kind, t] : report.tallies)
        for (std::size_t i = 0; i < t.failures.size() && i < 5; ++i)
            fmt::print("FAULT ({}): {}\n", kind, t.failures[i]);
    fmt::print("{}\n", report.ok() ? "PASS" : "FAIL");
    if (!keep) std::filesystem::remove_all(o.work);
    return report.ok() ? 0 : 1;
}
