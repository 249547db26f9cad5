// SPDX-License-Identifier: MIT
// Looped sound effects in the expected traces: none may play on into the next scene, and none may
// be started again while it still plays. The recording audio engine numbers effects 1, 2, ... in
// the order they are played and traces `effect play FILE loop=0|1`, `effect stop ID` and
// `effect stop-all`; a new scene shows as `scene NAME` once its build step has run, so a stop-all
// in that build step counts as stopping the loops of the scene before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Loop {
    std::string file;
    std::string scene;  // where it was started
    std::string at;     // its trace time
};

// One message per fault: the scene the loop was started in, the file and what went wrong.
std::vector<std::string> loopFaults(std::istream& trace) {
    std::vector<std::string> faults;
    std::map<long, Loop> playing;  // looped effects not stopped yet, by id
    long nextId = 1;
    std::string scene = "(start-up)";
    for (std::string line; std::getline(trace, line);) {
        std::istringstream words(line);
        std::string time, kind, verb;
        if (!(words >> time >> kind) || time.find_first_not_of("0123456789") != std::string::npos)
            continue;  // state and node lines carry no time
        if (kind == "scene") {
            std::string next;
            words >> next;
            for (const auto& [id, loop] : playing)
                faults.push_back(loop.scene + ": loop " + loop.file + " (started at " + loop.at +
                                 ") still plays when " + next + " starts at " + time);
            playing.clear();  // reported once
            scene = next;
            continue;
        }
        if (kind != "effect" || !(words >> verb)) continue;
        if (verb == "stop-all") {
            playing.clear();
        } else if (verb == "stop") {
            long id = 0;
            if (words >> id) playing.erase(id);
        } else if (verb == "play") {
            const long id = nextId++;
            const std::string rest = line.substr(line.find(" play ") + 6);
            const auto mark = rest.rfind(" loop=");
            if (mark == std::string::npos || rest.substr(mark) != " loop=1") continue;
            const std::string file = rest.substr(0, mark);
            for (const auto& [other, loop] : playing)
                if (loop.file == file)
                    faults.push_back(scene + ": loop " + file + " started again at " + time +
                                     " while the one from " + loop.at + " still plays");
            playing[id] = {file, scene, time};
        }
    }
    return faults;
}

std::vector<std::string> loopFaults(const std::string& text) {
    std::istringstream in(text);
    return loopFaults(in);
}

TEST(TraceLoops, ReadsStopsAndSceneChanges) {
    struct Case {
        const char* name;
        const char* trace;
        std::vector<std::string> faults;
    };
    const std::vector<Case> cases{
        {"stopped by stop-all",
         "10 effect play Hum.m4a loop=1\n20 effect stop-all\n30 scene B\n",
         {}},
        {"the new scene's build step stops it",
         "10 effect play Hum.m4a loop=1\n30 effect stop-all\n30 scene B\n",
         {}},
        {"stopped by its id (the second effect played)",
         "10 effect play Button.mp3 loop=0\n11 effect play Hum.m4a loop=1\n12 effect stop 2\n"
         "30 scene B\n",
         {}},
        {"one-shot effects need no stop", "10 effect play Button.mp3 loop=0\n30 scene B\n", {}},
        {"a stop of another id leaves it playing",
         "5 scene A\n10 effect play Hum.m4a loop=1\n11 effect play Hiss.m4a loop=1\n"
         "12 effect stop 1\n30 scene B\n",
         {"A: loop Hiss.m4a (started at 11) still plays when B starts at 30"}},
        {"paused is still playing; a file name with spaces",
         "5 scene A\n10 effect play Washing Machine Working.m4a loop=1\n11 effect pause-all\n"
         "30 scene B\n40 scene C\n",
         {"A: loop Washing Machine Working.m4a (started at 10) still plays when B starts at 30"}},
        {"started over itself",
         "5 scene A\n10 effect play Spray.mp3 loop=1\n20 effect play Spray.mp3 loop=1\n"
         "25 effect stop-all\n",
         {"A: loop Spray.mp3 started again at 20 while the one from 10 still plays"}},
        {"state and node lines are skipped",
         "state a=1\nnode 0 layer - pos=0,0\n10 effect play Hum.m4a loop=1\n10 effect stop 1\n"
         "11 scene B\n",
         {}},
    };
    for (const Case& c : cases) EXPECT_EQ(loopFaults(c.trace), c.faults) << c.name;
}

TEST(TraceLoops, NoExpectedTraceLeavesALoopPlaying) {
    int traces = 0;
    for (const auto& entry : std::filesystem::directory_iterator(LINTLEAF_E2E_DIR)) {
        if (entry.path().extension() != ".trace") continue;
        ++traces;
        std::ifstream in(entry.path());
        ASSERT_TRUE(in) << entry.path();
        for (const std::string& fault : loopFaults(in))
            ADD_FAILURE() << entry.path().filename().string() << ": " << fault;
    }
    EXPECT_GT(traces, 0) << "no traces in " << LINTLEAF_E2E_DIR;
}

}  // namespace
