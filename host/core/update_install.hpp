#pragma once
// Replaces a self-updating installation with a signed bundle.
//
// An installation is a folder holding bin/tessaryn and the marker file
// .tessaryn-bundle (written by the release script); copies installed by the
// system's package manager have no marker and are never touched. A bundle
// is a gzip-compressed tar of such a folder's content.
//
// The bundle is copied into a staging folder beside the installation and
// that copy's signature is checked before anything is unpacked, so the file
// cannot change between the check and the unpacking. The unpacked folder
// then swaps places with the installation in one atomic rename: an
// interrupted install leaves the old version in place and runnable.

#include "core/minisign.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tessaryn {

inline constexpr std::string_view kBundleMarker = ".tessaryn-bundle";

// The installation the executable at `executable` belongs to, or why it
// cannot update itself.
std::variant<std::filesystem::path, std::string> installation_of(const std::filesystem::path& executable);

// Whether the user may swap the installation without administrator rights.
bool installation_writable(const std::filesystem::path& root);

// nullopt once `bundle`, signed by `key` with `signature`, has replaced the
// installation at `root`; else why nothing was installed.
std::optional<std::string> install_bundle(const std::filesystem::path& bundle, std::string_view signature,
                                          const MinisignKey& key, const std::filesystem::path& root);

}  // namespace tessaryn
