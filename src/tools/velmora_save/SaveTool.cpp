/*
 * Implements the three subcommands, which dump a save, convert it to JSON and convert JSON back.
 * Each one reads its input into memory, deserializes it to SaveData and then either prints it or
 * passes it to Write with the serializer of the target format. Helpers report failures on the
 * error stream and return an empty optional or 1, so the commands just pass the failure on as exit
 * status 1. Serializer messages reach that stream only while a LogToStream object is alive.
 */
#include "tools/velmora_save/SaveTool.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <CLI/CLI.hpp>

#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/nrbf/Reader.h"
#include "engine/platform/Files.h"
#include "game/save/SaveBinarySerializer.h"
#include "game/save/SaveFiles.h"
#include "game/save/SaveJSONSerializer.h"
#include "tools/velmora_save/RecordTree.h"

namespace Tools {
namespace {

using Game::SaveData;
using Game::Core::SaveBinarySerializer;
using Game::Core::SaveJSONSerializer;

// Serializer failures arrive through the engine log; the tool shows them as its own errors.
class LogToStream {
public:
    // The sink keeps a reference to the stream, so the stream must outlive this object. The
    // destructor installs an empty sink, which ends that use.
    explicit LogToStream(std::ostream& err) {
        Engine::Log::SetSink(
            [&err](Engine::LogLevel, std::string_view message) { err << "velmora-save: " << message << '\n'; });
    }
    ~LogToStream() { Engine::Log::SetSink({}); }
    // A copy's destructor would clear the sink while the first object still needed it.
    LogToStream(const LogToStream&) = delete;
    LogToStream& operator=(const LogToStream&) = delete;
};

// Prints the reason itself on failure, so callers add no message of their own.
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path, std::ostream& err) {
    std::string bytes, error;
    if (!Engine::ReadFile(path, bytes, error)) {
        err << "velmora-save: " << error << '\n';
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

int Write(const Game::Core::ISaveSerializer& serializer, const SaveData& data, const std::string& outPath,
          std::ostream& err) {
    // The write renames over what is there: a device node or a pipe named by mistake (as root, a
    // device file was replaced) is refused; a regular file or a new path is written.
    struct stat existing {};
    // stat follows symbolic links, so a link is judged by its target. When stat fails, as for a
    // new path, the write goes ahead and reports its own error.
    if (::stat(outPath.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        err << "velmora-save: cannot write '" << outPath << "': it is not a regular file, so it is left as it is\n";
        return 1;
    }
    std::string error;
    if (Game::Core::WriteSaveFile(serializer, data, outPath, error)) return 0;
    err << "velmora-save: " << error << '\n';
    return 1;
}

std::string JsonText(const SaveData& data) {
    std::vector<std::uint8_t> json = SaveJSONSerializer().Serialize(data);
    return {json.begin(), json.end()};
}

int Dump(const std::string& path, std::ostream& out, std::ostream& err) {
    auto bytes = ReadBytes(path, err);
    if (!bytes) return 1;
    Engine::Nrbf::ReadResult stream = Engine::Nrbf::Read(*bytes);
    if (!stream) {
        err << fmt::format("velmora-save: cannot read {}: {}\n", path, stream.error.ToString());
        return 1;
    }
    // The tree is printed before the bytes are deserialized, so a file that parses as records but
    // does not hold valid save data still shows its records before the command returns 1.
    out << RecordTree(*stream.graph);
    auto data = SaveBinarySerializer().Deserialize(*bytes, path);
    // No message here: the serializer's own has gone through the log sink.
    if (!data) return 1;
    out << "SaveData:\n" << JsonText(*data) << '\n';
    return 0;
}

int ToJson(const std::string& path, const std::string& outPath, std::ostream& out, std::ostream& err) {
    auto bytes = ReadBytes(path, err);
    if (!bytes) return 1;
    auto data = SaveBinarySerializer().Deserialize(*bytes, path);
    if (!data) return 1;
    // Without OUT the JSON goes to standard output, with a newline added that a written file does
    // not get from here.
    if (outPath.empty()) {
        out << JsonText(*data) << '\n';
        return 0;
    }
    return Write(SaveJSONSerializer(), *data, outPath, err);
}

int FromJson(const std::string& path, const std::string& outPath, std::ostream& err) {
    // The input is read through the JSON serializer and the output written through the binary one,
    // the reverse of ToJson.
    auto data = Game::Core::ReadSaveFile(SaveJSONSerializer(), path);
    if (!data) return 1;
    return Write(SaveBinarySerializer(), *data, outPath, err);
}

}  // namespace

int RunSaveTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app("Reads and converts Velmora save files.", "velmora-save");
    // Exactly one subcommand must be given. That lets all three share the two path variables
    // below, and lets the last return stand without a test.
    app.require_subcommand(1);
    std::string file, outPath;

    auto* dump = app.add_subcommand("dump", "Print the records of a save file and the save data as JSON");
    dump->add_option("FILE", file, "Save file")->required();
    auto* toJson = app.add_subcommand("to-json", "Convert a save file to JSON (standard output without OUT)");
    toJson->add_option("FILE", file, "Save file")->required();
    toJson->add_option("OUT", outPath, "JSON file to write");
    auto* fromJson = app.add_subcommand("from-json", "Convert a JSON save back to a save file");
    fromJson->add_option("JSON", file, "JSON file")->required();
    fromJson->add_option("OUT", outPath, "Save file to write")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help; exit prints the help or the error to the matching stream
        // and returns the status, 0 for help.
        return app.exit(e, out, err);
    }
    // Must be in place before a command runs, and stays until the command has returned.
    LogToStream log(err);
    if (dump->parsed()) return Dump(file, out, err);
    if (toJson->parsed()) return ToJson(file, outPath, out, err);
    return FromJson(file, outPath, err);
}

}  // namespace Tools
