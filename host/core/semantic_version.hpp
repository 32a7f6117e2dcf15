#pragma once
// Release versions compared as semantic versions: MAJOR.MINOR.PATCH with an
// optional pre-release (below the release it precedes) and build metadata
// (ignored when comparing).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaryn {

struct SemanticVersion {
  unsigned long long major = 0;
  unsigned long long minor = 0;
  unsigned long long patch = 0;
  std::vector<std::string> prerelease;  // dot-separated identifiers; empty for a release
};

std::optional<SemanticVersion> parse_semantic_version(std::string_view text);

// Negative, zero or positive as `a` is below, equal to or above `b`.
int compare_versions(const SemanticVersion& a, const SemanticVersion& b);

}  // namespace tessaryn
