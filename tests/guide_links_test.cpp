// Every relative link and picture of README.md and docs/*.md resolved: the file it
// names exists, and its anchor is one that a heading of that file gets on GitHub
// (lower case, punctuation and symbols dropped, blanks made hyphens, repeats numbered).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/guide_text.h"
#include "common/test_files.h"

namespace {

namespace fs = std::filesystem;

// One code point of UTF-8 text at `at`, which moves past it.
char32_t NextCodePoint(const std::string& text, std::size_t& at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(i < text.size() ? text[i] : 0); };
  unsigned char lead = byte(at);
  int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
  for (int k = 1; k < length; ++k) c = (c << 6) | (byte(at + static_cast<std::size_t>(k)) & 0x3F);
  at += static_cast<std::size_t>(length);
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Letters and digits outside ASCII that an anchor keeps (Latin, Greek and Cyrillic
// letters, superscript and subscript digits), lower-cased; 0 for one it drops.
char32_t KeptLetter(char32_t c) {
  if (c == 0xD7 || c == 0xF7) return 0;                                        // × ÷
  if (c >= 0xC0 && c <= 0xDE) return c + 0x20;                                 // À … Þ
  if (c >= 0xDF && c <= 0x24F) return c;                                       // ß … ɏ (case kept)
  if (c >= 0x391 && c <= 0x3A9) return c + 0x20;                               // Α … Ω
  if (c >= 0x3AA && c <= 0x3FF) return c;                                      // the other Greek letters
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;                               // А … Я
  if (c >= 0x430 && c <= 0x45F) return c;                                      // а … џ
  if (c == 0xB2 || c == 0xB3 || c == 0xB9) return c;                           // ² ³ ¹
  if ((c >= 0x2070 && c <= 0x2079) || (c >= 0x2080 && c <= 0x2089)) return c;  // ⁰ … ₉
  return 0;
}

// The anchor GitHub gives a heading's text.
std::string AnchorOf(const std::string& heading) {
  std::string anchor;
  for (std::size_t at = 0; at < heading.size();) {
    char32_t c = NextCodePoint(heading, at);
    if (c == ' ') {
      anchor += '-';
    } else if (c < 0x80) {
      if (std::isalnum(static_cast<int>(c)) || c == '-' || c == '_')
        anchor += static_cast<char>(std::tolower(static_cast<int>(c)));
    } else if (char32_t kept = KeptLetter(c)) {
      AppendUtf8(anchor, kept);
    }
  }
  return anchor;
}

bool IsFence(const std::string& line) { return line.rfind("```", 0) == 0; }

// The anchors of a Markdown file's headings (outside fenced blocks).
std::set<std::string> AnchorsOf(const std::string& text) {
  std::set<std::string> anchors;
  std::map<std::string, int> seen;
  std::istringstream in(text);
  bool fenced = false;
  for (std::string line; std::getline(in, line);) {
    if (IsFence(line)) fenced = !fenced;
    if (fenced || line.empty() || line[0] != '#') continue;
    std::size_t start = line.find_first_not_of('#');
    if (start == std::string::npos || line[start] != ' ') continue;
    std::string anchor = AnchorOf(line.substr(start + 1));
    int repeat = seen[anchor]++;
    anchors.insert(repeat == 0 ? anchor : anchor + "-" + std::to_string(repeat));
  }
  return anchors;
}

struct Link {
  int line;
  std::string target;
};

// The targets of the links and pictures `](target)` of a Markdown text, outside
// fenced blocks and code spans.
std::vector<Link> LinksOf(const std::string& text) {
  std::vector<Link> links;
  std::istringstream in(text);
  bool fenced = false;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (IsFence(line)) fenced = !fenced;
    if (fenced) continue;
    bool code = false;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      if (line[i] == '`') code = !code;
      if (code || line[i] != ']' || line[i + 1] != '(') continue;
      std::size_t end = line.find(')', i + 2);
      if (end == std::string::npos) continue;
      links.push_back({number, line.substr(i + 2, end - i - 2)});
    }
  }
  return links;
}

bool IsExternal(const std::string& target) {
  return target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0 || target.rfind("mailto:", 0) == 0;
}

// Every fault of the links of one document: a file that does not exist, an
// anchor that no heading of its file has.
std::vector<std::string> BrokenLinks(const fs::path& document) {
  std::vector<std::string> broken;
  const std::string text = ReadWholeFile(document.string());
  for (const Link& link : LinksOf(text)) {
    if (IsExternal(link.target)) continue;
    std::size_t hash = link.target.find('#');
    std::string file = link.target.substr(0, hash);
    std::string anchor = hash == std::string::npos ? "" : link.target.substr(hash + 1);
    fs::path target = file.empty() ? document : document.parent_path() / file;
    std::string where = document.filename().string() + ":" + std::to_string(link.line) + ": (" + link.target + ") ";
    if (!fs::exists(target)) {
      broken.push_back(where + "names no file");
      continue;
    }
    if (anchor.empty()) continue;
    if (!AnchorsOf(ReadWholeFile(target.string())).count(anchor))
      broken.push_back(where + "names no heading of " + target.filename().string());
  }
  return broken;
}

// README.md and every chapter under docs/, a new chapter included.
std::vector<fs::path> GuideDocuments() {
  std::vector<fs::path> documents = {fs::path(GuidePath("README.md"))};
  for (const auto& entry : fs::directory_iterator(GuidePath("docs")))
    if (entry.path().extension() == ".md") documents.push_back(entry.path());
  return documents;
}

TEST(GuideLinks, AnchorsAreThoseOfGithubHeadings) {
  struct Case {
    const char* heading;
    const char* anchor;
  };
  const Case cases[] = {
      {"2. The table at z = ±1 (lines 5–57)", "2-the-table-at-z--1-lines-557"},
      {"lect0201.rep: P_n(p cos A)", "lect0201rep-p_np-cos-a"},
      {"lect0301.res: the powers of 1 + p cos A", "lect0301res-the-powers-of-1--p-cos-a"},
      {"Rounding to an integer by 2^63", "rounding-to-an-integer-by-263"},
      {"Plots of the checks: `seminar-plots`", "plots-of-the-checks-seminar-plots"},
      {"The rate of Ω and of ω²", "the-rate-of-ω-and-of-ω²"},
  };
  for (const Case& c : cases) EXPECT_EQ(AnchorOf(c.heading), c.anchor) << c.heading;
  EXPECT_EQ(AnchorsOf("# A\n```\n# Not a heading\n```\n## A\n# A\n"), (std::set<std::string>{"a", "a-1", "a-2"}));
}

TEST(GuideLinks, EveryRelativeLinkAndAnchorResolves) {
  int links = 0;
  for (const fs::path& document : GuideDocuments()) {
    links += static_cast<int>(LinksOf(ReadWholeFile(document.string())).size());
    for (const std::string& fault : BrokenLinks(document)) ADD_FAILURE() << fault;
  }
  EXPECT_GE(links, 60) << "the guide's links were not found";
}

// The check itself finds a missing file, a missing anchor and a missing heading of
// the same document, and passes over links in code.
TEST(GuideLinks, ABrokenLinkIsFound) {
  std::string folder = MakeTemporaryDirectory("seminar-guide-links");
  WriteWholeFile(folder + "/other.md", "# Other\n\n## The seed of a run\n");
  WriteWholeFile(folder + "/doc.md",
                 "# Doc\n[a](other.md) [b](other.md#the-seed-of-a-run) [c](#doc)\n"
                 "[d](missing.md)\n[e](other.md#the-seed)\n[f](#nowhere)\n`[g](missing.md)`\n"
                 "```\n[h](missing.md)\n```\n[i](https://example.org/x)\n");
  std::vector<std::string> broken = BrokenLinks(folder + "/doc.md");
  fs::remove_all(folder);
  ASSERT_EQ(broken.size(), 3u);
  EXPECT_EQ(broken[0], "doc.md:3: (missing.md) names no file");
  EXPECT_EQ(broken[1], "doc.md:4: (other.md#the-seed) names no heading of other.md");
  EXPECT_EQ(broken[2], "doc.md:5: (#nowhere) names no heading of doc.md");
}

}  // namespace
