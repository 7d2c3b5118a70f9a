// Writes the seeds of every fuzz target: the pipeline's own input file of the
// target, cut after whole blocks, and its first block alone.
//   seed_writer OUTPUT_FOLDER [MAX_BYTES]   (seeds go to OUTPUT_FOLDER/<target>/)
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "fuzz_harness.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: seed_writer OUTPUT_FOLDER [MAX_BYTES]\n");
    return 2;
  }
  std::filesystem::path output = std::filesystem::absolute(argv[1]);
  std::size_t maxBytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 12000;
  char pattern[] = "/tmp/seminar-seeds-XXXXXX";
  if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) return 1;
  BindScreen(open("/dev/null", O_WRONLY | O_CLOEXEC));
  fuzzing::PrepareTargetDirectory();
  for (const fuzzing::TargetEntry& entry : fuzzing::Targets) {
    // The reading rules get the coefficient table, the richest in number forms.
    const char* source = entry.target == fuzzing::StageTarget::Reading ? "lect0201.res" : entry.inputName;
    std::string text = ReadAll(source);
    std::filesystem::create_directories(output / entry.name);
    WriteAll(output / entry.name / "seed_leading_blocks", fuzzing::LeadingBlocks(text, maxBytes));
    WriteAll(output / entry.name / "seed_first_block", fuzzing::LeadingBlocks(text, 1));
  }
  std::error_code ignored;
  if (chdir("/") == 0) std::filesystem::remove_all(pattern, ignored);
  return 0;
}
