#pragma once
// Windows write the app record independently; its sheet registry
// (`openSheets`) must keep every window's entries even when two windows
// write at the same moment. The store applies this merge to every write of
// the app record, so a registry entry written by one window survives a
// racing write from another.

#include <string>
#include <string_view>

namespace tessaryn {

inline constexpr std::string_view kAppRecordKey = "marlowen_app_v1";

// The incoming record with the stored registry entries it lacks appended in
// stored order; the incoming text unchanged when either side is not an app
// record with a registry list.
std::string merge_app_record(std::string_view stored, std::string_view incoming);

}  // namespace tessaryn
