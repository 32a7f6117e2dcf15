#pragma once
// Reading the store writes a page posts. The page gathers its writes and
// sends them as one batch: a head, one line of JSON text
//
//   {"ops": [op, …], "lengths": [length, …]}
//
// then the values themselves, one after another, each as long as its length
// says (in UTF-16 code units, as the page counts). The values run to tens of
// megabytes of record text, so they cross as they are, neither escaped by the
// page nor parsed by the host. Each op names its value by index, so a text
// stored under two keys crosses once:
//
//   [key, -1]                                removes the key
//   [key, value, token]                      stores values[value]
//   [key, value, token, base, at, removed]   replaces `removed` UTF-16 code
//                                            units at `at` of the stored
//                                            value named `base` by values[value]
//
// `token` names the value the op leaves stored, so that a later change can
// be made against it. A batch comes from an untrusted page: every field is
// checked and a malformed batch is refused whole.
//
// The host's script posts each batch (core/page_posts.hpp): megabytes then
// cross as bytes, not as a script message the host copies into a script
// context and out again. The host reads each value from the posted bytes
// straight into the memory that stores it.

#include "core/store.hpp"

#include <gio/gio.h>

#include <string>
#include <variant>
#include <vector>

namespace tessaryn {

// The edits in order, or the refusal text. `body` may be null (no body);
// the stream is left to its owner.
std::variant<std::vector<StoreEdit>, std::string> read_store_batch(GInputStream* body);

}  // namespace tessaryn
