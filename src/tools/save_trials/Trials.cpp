#include "tools/save_trials/Trials.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <set>
#include <span>
#include <stdexcept>
#include <thread>

#include "game/save/SaveBinarySerializer.h"
#include "tools/save_trials/Child.h"

namespace Tools {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Also the text the shim looks for in paths; since it matches any part of a path, temporary files
// whose names begin with this one are covered too.
constexpr const char* kSaveName = "gameData.tbx";
constexpr auto kRunLimit = 300s;
constexpr const char* kKillKind = "killed at a random instant";

constexpr const char* kWriteFailed = "the progress was not saved: cannot write '";
constexpr const char* kNotRead = "the progress was not saved: the save file was not read at the start";

// What the shim makes fail; each kind of fault is tried to the end of the run and killed midway.
// Write faults start after a random number of saves and last; read faults hit the start's read of
// the save, once (the retry must get the record) or for good (the file must be left as it was).
struct Fault {
    const char* kind;
    const char* calls;
    const char* error;
    bool onRead = false;
    const char* times = "";  // how many calls fail; empty: all from the first failing one
    const char* said = kWriteFailed;
};
constexpr Fault kFaults[] = {
    {"full disk: write fails (ENOSPC)", "write", "ENOSPC"},
    {"full disk: create fails (ENOSPC)", "create", "ENOSPC"},
    {"read-only folder: create fails (EROFS)", "create", "EROFS"},
    {"read-only folder: rename fails (EROFS)", "rename", "EROFS"},
    {"failing disk: fsync fails (EIO)", "fsync", "EIO"},
    {"busy system: the save's open fails once (EMFILE)", "open", "EMFILE", true, "1"},
    {"failing disk: the save's read fails once (EIO)", "read", "EIO", true, "1"},
    {"failing disk: every open of the save fails (EIO)", "open", "EIO", true, "", kNotRead},
};

// A file that cannot be opened reads as an empty string, the same as an empty file, so callers
// must decode or compare the result to notice.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Flushing pushes the buffered bytes out before the check; a failed open is caught here as
    // well, since the stream is then already in a failed state.
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

bool Decodes(const std::string& bytes) {
    static const Game::Core::SaveBinarySerializer serializer;
    return serializer.Deserialize(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "trial")
        .has_value();
}

std::string Tail(const std::string& log) {
    const std::string text = ReadBytes(log);
    // A log of 1000 bytes gives "..." and bytes 600 to 999, the part nearest to the failure.
    return text.size() > 400 ? "..." + text.substr(text.size() - 400) : text;
}

class Trials {
public:
    explicit Trials(const TrialOptions& o) : o_(o) {}

    TrialReport Run() {
        fs::create_directories(o_.work);
        MakeStartingSave();
        RunReference();
        std::vector<std::thread> jobs;
        jobs.reserve(static_cast<size_t>(o_.jobs));
        for (int j = 0; j < o_.jobs; ++j)
            jobs.emplace_back([this, j] {
                try {
                    RunJob(j);
                } catch (const std::exception& e) {
                    std::lock_guard lock(mutex_);
                    report_.tallies["trial harness"].failures.push_back(fmt::format("job {}: {}", j, e.what()));
                }
            });
        for (std::thread& job : jobs) job.join();
        return report_;
    }

private:
    Command Game(const fs::path& data, std::vector<std::string> extra, std::vector<std::string> env = {}) const {
        std::vector<std::string> args{o_.game, "--headless", "--fixed-dt", "0.02",       "--seed",
                                      "1",     "--scene",    "GameScene",  "--data-dir", data.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return {std::move(args), std::move(env), data.string() + ".log"};
    }
    // The trial run: two levels played with a save after every frame, so kills land on the old record
    // and, after the first win, on the new one.
    Command Trial(const fs::path& data, std::vector<std::string> env = {}) const {
        return Game(data, {"--autoplay", "2", "--save-every-frame"}, std::move(env));
    }

    // A played save: Level 1 won, its money banked.
    void MakeStartingSave() {
        const fs::path data = o_.work / "start";
        const Exit exit = RunChild(Game(data, {"--autoplay", "1"}), std::nullopt, kRunLimit);
        old_ = ReadBytes(data / kSaveName);
        if (exit.status != 0 || !Decodes(old_))
            throw std::runtime_error("the starting save could not be made: " + Tail(data.string() + ".log"));
        legal_.insert(old_);
    }

    // The same run uninterrupted, keeping every record it writes: the records a trial may leave.
    void RunReference() {
        const fs::path data = o_.work / "reference", history = o_.work / "history";
        fs::create_directories(data);
        fs::create_directories(history);
        WriteBytes(data / kSaveName, old_);
        const Exit exit =
            RunChild(Trial(data, {"LD_PRELOAD=" + o_.shim, std::string("VELMORA_FAULT_MATCH=") + kSaveName,
                                  "VELMORA_FAULT_CALLS=none", "VELMORA_FAULT_KEEP=" + history.string()}),
                     std::nullopt, kRunLimit);
        if (exit.status != 0) throw std::runtime_error("the reference run failed: " + Tail(data.string() + ".log"));
        for (const auto& entry : fs::directory_iterator(history)) {
            std::string bytes = ReadBytes(entry.path());
            if (!Decodes(bytes))
                throw std::runtime_error("the reference run wrote an unreadable record: " + entry.path().string());
            legal_.insert(std::move(bytes));
            ++report_.referenceSaves;
        }
        if (report_.referenceSaves == 0)
            throw std::runtime_error("the reference run saved nothing (is the shim preloaded?)");
        report_.distinctRecords = static_cast<int>(legal_.size());
        // Once more without the shim: the run must end on the reference's last record (the trials
        // rest on the run being the same every time), and its length spans the kill instants.
        const fs::path plain = o_.work / "plain";
        fs::create_directories(plain);
        WriteBytes(plain / kSaveName, old_);
        const Exit again = RunChild(Trial(plain), std::nullopt, kRunLimit);
        if (again.status != 0 || ReadBytes(plain / kSaveName) != ReadBytes(data / kSaveName))
            throw std::runtime_error("a second uninterrupted run did not end on the reference's record: " +
                                     Tail(plain.string() + ".log"));
        report_.referenceMs = again.took.count();
    }

    void RunJob(int job) {
        const fs::path data = o_.work / ("job" + std::to_string(job));
        fs::create_directories(data);
        const int total = o_.killTrials + o_.faultTrials;
        for (int trial = job; trial < total; trial += o_.jobs) {
            std::mt19937 random(o_.seed * 1000003u + static_cast<unsigned>(trial));
            WriteBytes(data / kSaveName, old_);  // a leftover temporary file of the last trial stays
            if (trial < o_.killTrials)
                KillTrial(trial, data, random);
            else
                FaultTrial(trial - o_.killTrials, data, random);
        }
        // A run after the trials, not killed: it starts on whatever the last trial left, and its
        // saves remove any leftover temporary file.
        const Exit exit = RunChild(Game(data, {"--frames", "3"}), std::nullopt, kRunLimit);
        const std::string last = ReadBytes(data / kSaveName);
        std::lock_guard lock(mutex_);
        Tally& t = report_.tallies["clean run after the trials"];
        ++t.runs;
        if (exit.status != 0 || !Decodes(last) || Temps(data) != 0)
            t.failures.push_back(fmt::format("job {}: exit {}, {} temporary file(s) left: {}", job, exit.status,
                                             Temps(data), Tail(data.string() + ".log")));
    }

    std::chrono::microseconds RandomInstant(std::mt19937& random) const {
        // Up to a little past the run's end, so a few runs finish before the kill.
        std::uniform_int_distribution<long long> us(0, report_.referenceMs * 1050);
        return std::chrono::microseconds(us(random));
    }

    void KillTrial(int trial, const fs::path& data, std::mt19937& random) {
        const Exit exit = RunChild(Trial(data), RandomInstant(random), kRunLimit);
        std::lock_guard lock(mutex_);
        Tally& t = report_.tallies[kKillKind];
        Count(t, trial, exit, data);
        // A killed run has no exit status worth judging; one that finished before its instant must
        // have exited with 0.
        if (!exit.killed && exit.status != 0) t.failures.push_back(Describe(trial, exit, data));
    }

    void FaultTrial(int trial, const fs::path& data, std::mt19937& random) {
        const Fault& fault = kFaults[trial % std::size(kFaults)];
        const bool kill = (trial / std::size(kFaults)) % 2 == 1;
        std::uniform_int_distribution<int> after(0, report_.referenceSaves);
        const int succeeding = fault.onRead ? 0 : after(random);
        // A run that cannot read the save never writes, so it cannot clear what an earlier killed trial
        // left beside the save: that leftover is not this run's.
        if (fault.said == kNotRead) RemoveTemps(data);
        const Command command = Trial(
            data,
            {"LD_PRELOAD=" + o_.shim, std::string("VELMORA_FAULT_MATCH=") + kSaveName,
             std::string("VELMORA_FAULT_CALLS=") + fault.calls, std::string("VELMORA_FAULT_ERRNO=") + fault.error,
             "VELMORA_FAULT_AFTER=" + std::to_string(succeeding), std::string("VELMORA_FAULT_TIMES=") + fault.times});
        const Exit exit = RunChild(command, kill ? std::optional(RandomInstant(random)) : std::nullopt, kRunLimit);
        const std::string log = ReadBytes(command.log);
        std::lock_guard lock(mutex_);
        Tally& t = report_.tallies[fault.kind];
        Count(t, trial, exit, data);
        // A save never read is never written over.
        if (fault.said == kNotRead && ReadBytes(data / kSaveName) != old_)
            t.failures.push_back(fmt::format("trial {}: the save the run could not read was replaced", trial));
        if (exit.killed) return;
        // A run whose saves failed ends with status 1 and says which file and step failed.
        const bool said = log.find(fault.said) != std::string::npos && log.find(kSaveName) != std::string::npos &&
                          log.find("the progress could not be saved") != std::string::npos;
        if (exit.status == 1 && said)
            ++t.failedSaves;
        else if (exit.status != 0)
            t.failures.push_back(Describe(trial, exit, data));
    }

    // The temporary files a save left beside the save file.
    static std::vector<fs::path> TempFiles(const fs::path& data) {
        std::vector<fs::path> temps;
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.path().filename().string().starts_with(std::string(kSaveName) + ".tmp"))
                temps.push_back(entry.path());
        return temps;
    }
    static int Temps(const fs::path& data) { return static_cast<int>(TempFiles(data).size()); }
    static void RemoveTemps(const fs::path& data) {
        for (const fs::path& temp : TempFiles(data)) fs::remove(temp);
    }

    // Checks the folder after a run: the save is a whole record, the old one or one the run wrote; a
    // killed run may leave its own temporary file, a finished one none.
    void Count(Tally& t, int trial, const Exit& exit, const fs::path& data) {
        ++t.runs;
        t.killed += exit.killed;
        const std::string bytes = ReadBytes(data / kSaveName);
        const int temps = Temps(data);
        if (bytes == old_)
            ++t.oldRecord;
        else if (legal_.contains(bytes))
            ++t.newRecord;
        else
            t.failures.push_back(
                fmt::format("trial {}: the save ({} bytes, {}) is neither the old record nor one the run wrote", trial,
                            bytes.size(), Decodes(bytes) ? "decodes" : "does not decode"));
        if (temps == 1 && exit.killed) ++t.tempLeft;
        if (temps > (exit.killed ? 1 : 0))
            t.failures.push_back(fmt::format("trial {}: {} temporary file(s) beside the save", trial, temps));
        std::string unreadable = std::string(kSaveName) + ".unreadable";
        if (fs::exists(data / unreadable)) {
            t.failures.push_back(fmt::format("trial {}: the game found the save unreadable", trial));
            fs::remove(data / unreadable);
        }
        if (exit.signal || exit.timedOut) t.failures.push_back(Describe(trial, exit, data));
    }

    static std::string Describe(int trial, const Exit& exit, const fs::path& data) {
        const std::string how = exit.timedOut ? "hung"
                                : exit.signal ? fmt::format("died of signal {}", exit.signal)
                                              : fmt::format("exited with {}", exit.status);
        return fmt::format("trial {}: the game {}: {}", trial, how, Tail(data.string() + ".log"));
    }

    // Only a reference, so the options must outlive this object.
    const TrialOptions& o_;
    std::string old_;
    std::set<std::string> legal_;
    TrialReport report_;
    std::mutex mutex_;
};

}  // namespace

bool TrialReport::ok() const {
    for (const auto& [kind, t] : tallies)
        if (!t.failures.empty()) return false;
    // A report without tallies is not ok, so a run that tried nothing cannot pass.
    return !tallies.empty();
}

TrialReport RunSaveTrials(const TrialOptions& options) { return Trials(options).Run(); }

}  // namespace Tools
