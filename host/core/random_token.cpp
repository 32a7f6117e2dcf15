/*
 * Joins four draws from std::random_device, each printed as eight zero-padded hex digits, into one
 * token.
 */
#include "core/random_token.hpp"

#include <array>
#include <cstdio>
#include <random>

namespace tessaryn {

std::string random_token() {
  std::random_device source;
  std::string token;
  for (int i = 0; i < 4; ++i) {
    std::array<char, 9> hex{};
    std::snprintf(hex.data(), hex.size(), "%08x", static_cast<unsigned>(source()));
    token += hex.data();
  }
  return token;
}

}  // namespace tessaryn
