#pragma once
// Build-time configuration of the application.

#include "core/version.hpp"

#include <string_view>

namespace tessaryn::config {

inline constexpr std::string_view kProductName = "Tessaryn";
inline constexpr std::string_view kApplicationId = "app.tessaryn.Tessaryn";

// The editor is served under this origin; nothing else may be shown.
inline constexpr std::string_view kScheme = "tessaryn";
inline constexpr std::string_view kOrigin = "tessaryn://app";
inline constexpr std::string_view kMainPage = "tessaryn://app/index.html";

inline constexpr std::string_view kMainWindowLabel = "main";
inline constexpr std::string_view kSheetWindowPrefix = "sheet-";

inline constexpr int kWindowWidth = 1400;
inline constexpr int kWindowHeight = 900;
inline constexpr int kWindowMinWidth = 1000;
inline constexpr int kWindowMinHeight = 700;

}  // namespace tessaryn::config
