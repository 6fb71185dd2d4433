/*
 * Runs the app's --check-level mode and reads its exit status together with the report it prints
 * to stdout. The shipped levels have to pass. Copies of one level, each spoiled by a single edit
 * to its JSON tree, have to be reported with the object's path and the reason. Check keeps the
 * latest report in the fixture, where the tests search it after the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "AppRunTest.h"
#include "ShippedLevels.h"

using nlohmann::json;

namespace {

class LevelCheckTest : public Test::AppRunTest {
protected:
    // The checker's exit status; its report lands in `report`.
    int Check(const std::vector<std::string>& scenes) {
        // An empty list leaves the option bare, which asks for a check of every level.
        std::vector<std::string> args{"--check-level"};
        args.insert(args.end(), scenes.begin(), scenes.end());
        testing::internal::CaptureStdout();
        const int status = RunWith(args);
        report = testing::internal::GetCapturedStdout();
        return status;
    }
    std::string report;
};

TEST_F(LevelCheckTest, EveryShippedLevelPasses) {
    EXPECT_EQ(Check({}), 0) << report;
    for (const std::string& level : ::Test::ShippedLevels())
        EXPECT_NE(report.find(level + ": ok\n"), std::string::npos) << report;
}

// The object at a path of names ("Guards/GapWatch") in a scene file's object tree.
json& At(json& objects, const std::string& path) {
    // Walks one level per name: for "Guards/GapWatch" the first pass searches the top array for
    // Guards, the second its children for GapWatch. The result refers into the caller's tree, so
    // assigning to it edits the scene.
    std::istringstream names(path);
    json* list = &objects;
    json* found = nullptr;
    for (std::string name; std::getline(names, name, '/');) {
        if (found) list = &found->at("children");
        found = nullptr;
        // Objects without a name count as "" here instead of throwing. The search runs on after a
        // match, so the last of several equal names wins.
        for (json& o : *list)
            if (o.value("name", "") == name) found = &o;
        // Throwing stops the test when the level no longer has the object, instead of checking a
        // scene that was never spoiled.
        if (!found) throw std::runtime_error("no object " + path);
    }
    return *found;
}

struct Broken {
    const char* name;
    std::function<void(json& objects)> edit;  // applied to Level 1
    const char* line;                         // what the report says about it, after the file's name
};

TEST_F(LevelCheckTest, BrokenLevelsAreCaughtWithTheObjectsPathAndAFailingStatus) {
    const Broken cases[] = {
        {"guard-off-navmesh",
         [](json& o) {
             // The report gives x and z only, so this position appears as (0.00, -30.00).
             At(o, "Guards/GapWatch")["position"] = {0, 0, -30};
         },
         ": Guards/GapWatch: guard at (0.00, -30.00) is off the navmesh"},
        {"door-unreachable",
         [](json& o) {
             // An extra wall, 11 wide in scale, stands at z 14.2, just short of the door at z
             // 15.35.
             At(o, "Walls")["children"].push_back({{"template", "templates/Wall"},
                                                   {"name", "Block"},
                                                   {"position", {0, 1, 14.2}},
                                                   {"scale", {11, 2, 0.4}}});
         },
         ": ExitDoor: exit door at (0.00, 15.35) cannot be reached from the creature's start"},
        {"patrol-point-in-wall",
         [](json& o) {
             At(o, "Routes/RouteSouth/P2")["position"] = {5.5, 0, -10.5};
         },
         ": Routes/RouteSouth/P2: patrol point is inside the wall 'Walls/East'"},
        {"no-guards", [](json& o) { At(o, "Guards")["children"] = json::array(); }, ": (level): no guards"},
        {"barrel-in-wall",
         [](json& o) {
             At(o, "Barrels/Barrel2")["position"] = {5.4, 0, 6};
         },
         ": Barrels/Barrel2: barrel is inside the wall 'Walls/East'"},
        {"patrol-route-empty", [](json& o) { At(o, "Routes/RouteSouth")["children"] = json::array(); },
         ": Guards/SouthWalker: patrolling guard has no route points"},
        // Every guard in a ring around one barrel: the first body thrown into it takes them all.
        {"one-chain-wins",
         [](json& o) {
             json& guards = At(o, "Guards")["children"];
             for (size_t i = 0; i < guards.size(); ++i) {
                 // Spreads the guards evenly over a full turn: 12 of them stand 30 degrees apart,
                 // 1.5 from the centre and about 0.78 from each neighbour.
                 const double a = 6.2831853 * static_cast<double>(i) / static_cast<double>(guards.size());
                 guards[i]["position"] = {-2.7 + 1.5 * std::cos(a), 0, -3 + 1.5 * std::sin(a)};
             }
         },
         ": Guards/SouthWalker: one death takes down 12 of 12 guards: the body sets off Barrels/Barrel1"},
    };
    std::ifstream in(std::string(VELMORA_SOURCE_ASSETS) + "/scenes/Level3.json");
    const json level = json::parse(in);
    std::vector<std::string> files;
    for (const Broken& c : cases) {
        // A fresh copy per case keeps the edits from adding up, so each file has one defect.
        json broken = level;
        c.edit(broken["objects"]);
        files.push_back((dir / (std::string(c.name) + ".json")).string());
        std::ofstream(files.back()) << broken.dump(1);
    }
    files.push_back("Level3");  // a sound level among them still passes
    // A single bad file is enough for status 1, so the loop below must look for each case's own
    // line. `files` and `cases` share their order; the extra Level3 comes last and is not reached
    // by that loop.
    EXPECT_EQ(Check(files), 1);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NE(report.find(files[i] + cases[i].line), std::string::npos) << cases[i].name << ":\n" << report;
    EXPECT_NE(report.find("Level3: ok\n"), std::string::npos) << report;
    // The chain table: a row for each file, the ring's share over one half.
    EXPECT_NE(report.find("Level3         12       2      3    25%  Guards/KnotEastA\n"), std::string::npos) << report;
    // The percentage is the longest chain over the guards: 3 of 12 is 25% for Level3, 12 of 12 is
    // 100% here, which earns the remark at the end.
    EXPECT_NE(report.find("one-chain-wins.json     12       2     12   100%  Guards/SouthWalker  (over one half)"),
              std::string::npos)
        << report;
}

TEST_F(LevelCheckTest, AnUnknownSceneOrAMalformedFileIsAProblemNotACrash) {
    // Valid JSON with an unknown component type, so the failure comes from loading the scene, not
    // from parsing the text.
    std::ofstream(dir / "bad.json") << R"({"objects": [{"name": "X", "components": [{"type": "NoSuchType"}]}]})";
    // Both problems must appear in one report: the unknown name may not keep the second file from
    // being checked.
    EXPECT_EQ(Check({"Nowhere", (dir / "bad.json").string()}), 1);
    EXPECT_NE(report.find("Nowhere: (scene): no scene of that name in the scene list"), std::string::npos) << report;
    EXPECT_NE(report.find("bad.json: (load): "), std::string::npos) << report;
    EXPECT_NE(report.find("NoSuchType"), std::string::npos) << report;
}

}  // namespace
