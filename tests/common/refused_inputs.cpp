// The inputs made with the POSIX calls that make them, a sparse file by
// truncate so that its size costs no disk.
#include "common/refused_inputs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

void PutRefusedInput(RefusedKind kind, const std::string& path, std::uintmax_t oversizedBytes) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
  switch (kind) {
    case RefusedKind::Fifo: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path; break;
    case RefusedKind::Directory: ASSERT_TRUE(std::filesystem::create_directory(path)) << path; break;
    case RefusedKind::Oversized: {
      {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr) << path;
        std::fclose(file);
      }
      ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(oversizedBytes)), 0) << path;
      break;
    }
  }
}

void ExpectOneMessage(const ProgramOutcome& run, int status, const std::string& program, const std::string& message) {
  EXPECT_EQ(run.status, status) << run.errors;
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors, program + ": " + message + "\n");
}
