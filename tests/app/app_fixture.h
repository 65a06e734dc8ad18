// Sessions of the real game on fresh data directories, driven by script lines in-process.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/storage/json.h"
#include "engine/storage/prefs.h"
#include "script_runner.h"
#include "session.h"

namespace app_test {

// A data directory of its own for each test, removed afterwards.
class FreshData {
  public:
    explicit FreshData(const std::string& tag) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("trattoria-app-" + std::string(info->name()) + "-" + tag + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~FreshData() { std::filesystem::remove_all(path); }
    std::string Dir() const { return path.string(); }
    // Seeds a preference before the game starts, in the store's own file form.
    void WritePrefs(const std::string& json) const {
        FILE* f = std::fopen((path / "prefs.json").c_str(), "w");
        std::fputs(json.c_str(), f);
        std::fclose(f);
    }

  private:
    std::filesystem::path path;
};

inline app::Options HeadlessOptions(const std::string& dataDir) {
    app::Options o;
    o.headless = true;
    o.dataDir = dataDir;
    o.script = "-";
    o.seed = 1;
    return o;
}

// Runs script lines one by one and stops the test at the first that does not answer ok.
class ScriptedGame {
  public:
    explicit ScriptedGame(const app::Options& options, engine::Window* window = nullptr)
        : session(options, window),
          runner(session, [this](const std::string& p) { return session.Screenshot(p); }) {
        engine::Random::Seed(options.seed.value_or(1));
        // A game in a process of its own starts with an empty log; one test's errors are not the next's.
        engine::Log::ClearHistory();
        std::string error;
        started = session.Start(&error);
        EXPECT_TRUE(started) << error;
    }
    ~ScriptedGame() {
        if (session.Running()) session.Quit();
    }
    // One command; returns its output.
    std::string Run(const std::string& line) {
        const app::ScriptRunner::Result r = runner.Run(line);
        EXPECT_EQ(r.outcome, app::ScriptRunner::Outcome::Ok) << line << ": " << r.reason;
        return r.output;
    }
    app::ScriptRunner::Result Try(const std::string& line) { return runner.Run(line); }
    engine::Json Snapshot() {
        const std::string text = Run("dump");
        auto json = engine::Json::Parse(text);
        EXPECT_TRUE(json.has_value());
        return json.value_or(engine::Json::Object());
    }

    bool started = false;
    app::Session session;
    app::ScriptRunner runner;
};

}  // namespace app_test
