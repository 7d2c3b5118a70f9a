// A path as a page in a folder links it: relative to that folder, both taken
// as the file system resolves them (links followed as far as they exist).
#pragma once

#include <string>

// `target` relative to `folder`, with '/' between its parts
// ("../plots/index.html"), or "" when no relative path leads there.
std::string PathRelativeTo(const std::string& target, const std::string& folder);
