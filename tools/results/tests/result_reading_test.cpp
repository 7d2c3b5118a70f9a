// The opening and reading of a result file under the shared reading rule:
// what is no regular file is refused before it is opened, with its kind named.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "results/result_text.h"

namespace {

TEST(ResultReading, AFifoADeviceOrADirectoryIsRefusedBeforeItIsOpened) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "seminar_results_reading";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string fifo = (dir / "lect0301.res").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The FIFO has no writer: opened for reading, it would block for ever.
  const std::pair<std::string, std::string> cases[] = {
      {fifo, fifo + ": a FIFO, not a regular file"},
      {"/dev/zero", "/dev/zero: a character device, not a regular file"},
      {dir.string(), dir.string() + ": a directory, not a regular file"},
      {(dir / "absent").string(), "cannot read " + (dir / "absent").string()},
  };
  for (const auto& [path, refusal] : cases) {
    ResultText text;
    EXPECT_FALSE(ReadResultText(path, text)) << path;
    EXPECT_EQ(text.refusal, refusal);
    EXPECT_TRUE(text.lines.empty()) << path;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
