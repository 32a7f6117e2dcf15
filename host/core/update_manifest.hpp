#pragma once
// Reads the release manifest (latest.json) and picks the update offered to
// this platform, if it is newer than the running version:
//
//   {
//     "version": "0.5.0",
//     "notes": "What changed",                  (optional)
//     "pub_date": "2026-12-01T09:00:00Z",       (optional)
//     "platforms": {
//       "linux-x86_64": { "url": "https://…/bundle.tar.gz", "signature": "<the .minisig file's text>" }
//     }
//   }

#include "core/outcome.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tessaryn {

struct OfferedUpdate {
  std::string version;
  Json date;  // text or null
  Json notes;  // text or null
  std::string url;
  std::string signature;
  Json raw;  // the manifest as received
};

// The platform key of this build, e.g. "linux-x86_64".
std::string_view update_platform();

// The update for `platform` when the manifest offers one newer than
// `running_version`, nullopt when it does not, or why the manifest is unusable.
std::variant<std::optional<OfferedUpdate>, std::string> read_update_manifest(std::string_view text,
                                                                             std::string_view platform,
                                                                             std::string_view running_version);

// The update description the editor receives for a found update.
Json describe_update(const OfferedUpdate& update, std::string_view rid, std::string_view running_version);

}  // namespace tessaryn
