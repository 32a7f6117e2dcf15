#pragma once
// Tokens that name what only one page may reach on the app's scheme.

#include <string>

namespace tessaryn {

// 128 random bits as 32 hex digits: no page, nor a frame inside one, can
// guess one.
std::string random_token();

}  // namespace tessaryn
