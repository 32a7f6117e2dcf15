#pragma once
// Documents the host read for one page, each held until the page takes it
// once, by a ticket made of a random token. The text is read straight into a
// sealed memory file, which the page's web process reads at once: not held
// whole in the host, not escaped into a reply, not made into a string in the
// host's script context, not streamed 8 KiB at a time through the app's
// scheme.

#include "core/sealed_memory_file.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tessaryn {

// Between the app's web process part and the host: the page's ask, with the
// ticket ("s"); the answer, with the text as the one file descriptor of the
// message; or the refusal, with its reason ("s").
inline constexpr char kTakeHeldDocumentMessage[] = "take-held-document";
inline constexpr char kHeldDocumentMessage[] = "held-document";
inline constexpr char kHeldDocumentRefusedMessage[] = "held-document-refused";

class HeldDocuments {
 public:
  // Returns the ticket to take `text` with.
  std::string hold(SealedFile text);
  // The text held for `ticket`, once.
  std::optional<SealedFile> take(std::string_view ticket);

 private:
  std::map<std::string, SealedFile, std::less<>> held_;  // by ticket
};

}  // namespace tessaryn
