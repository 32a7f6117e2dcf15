#pragma once
// The answer of a host command: its JSON result, or a human-readable error
// text naming what failed and why. There are no error codes.

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace tessaryn {

using Json = nlohmann::json;

struct Outcome {
  bool ok = true;
  Json value;         // the result, when ok
  std::string error;  // the error text, when not ok
  // A result already written as JSON text, for replies whose key order is
  // fixed; used instead of `value` when not empty.
  std::string written;

  static Outcome success(Json result = nullptr) { return {true, std::move(result), {}, {}}; }
  static Outcome failure(std::string text) { return {false, nullptr, std::move(text), {}}; }
  static Outcome success_written(std::string json_text) { return {true, nullptr, {}, std::move(json_text)}; }
};

}  // namespace tessaryn
