/*
 * Forks a child that runs the application, sends it a stop signal while its data is still loading,
 * and checks that it exits normally with its save written. A pipe tells the parent when the child
 * has reached the load step, and the parent opens the save itself after the child has ended.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(ApplicationTest, AStopSignalDuringTheStartUpStillEndsThroughTheQuitPath) {
  std::string tmpl = (fs::temp_directory_path() / "app-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const std::string dir = tmpl, save = dir + "/save.db";
  fs::create_directories(dir + "/assets/sprites");

  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    fs::remove(save);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      AppSetup setup;
      setup.defaultScene = "Empty";
      setup.defaultAssetDir = dir + "/assets";
      setup.registerScenes = [](World& w) { w.Scenes().Register("Empty", [](World&) {}); };
      setup.loadData = [&](World& w, std::string&) {
        // Stored before the pipe message goes out, so there is already something to save when the
        // signal arrives.
        w.Service<KeyValueStore>().SetInt("loaded", 1);
        (void)!write(ready[1], "r", 1);
        usleep(300000);  // a slow start-up: the signal comes meanwhile
        return true;
      };
      const std::string args[] = {"pressmora", "--headless", "--frames", "6000", "--save", save};
      char* argv[6];
      for (int i = 0; i < 6; ++i) argv[i] = const_cast<char*>(args[i].c_str());
      // Leaves without running the test program's exit handlers, and keeps the child from going on
      // into the parent's half of the loop.
      _exit(Application::Main(6, argv, setup));
    }
    char c = 0;
    // Blocks until the child is inside loadData; a signal sent earlier could arrive before Main
    // has run at all.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    close(ready[1]);
    kill(pid, sig);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(fs::exists(save + "-wal"));  // closed cleanly
    World w;
    KeyValueStore& store = w.Service<KeyValueStore>();
    std::string error;
    ASSERT_TRUE(store.Open(save, error)) << error;
    EXPECT_EQ(store.GetInt("loaded"), 1);  // the quit path saved what the start-up wrote
  }
  fs::remove_all(dir);
}

}  // namespace
