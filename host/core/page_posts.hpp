#pragma once
// What the host's script in a page sends the host beside a command: the
// page's gathered store writes (core/store_batch.hpp) and the commands that
// bring a file's bytes (core/command_bytes.hpp). The app's part in the web
// process puts the script's bytes into a sealed memory file and sends the
// file with the message: megabytes then cross at once, as they are, and the
// host reads them straight into the memory that keeps them, holding no copy
// of a request body on the way.

namespace tessaryn {

// The post: its kind ("s", one of the two below) and the bytes as the one
// file descriptor of the message. The answer: the reply's text ("s"), or the
// refusal with its reason ("s").
inline constexpr char kPostToHostMessage[] = "post-to-host";
inline constexpr char kHostAnswerMessage[] = "host-answer";
inline constexpr char kHostRefusedMessage[] = "host-refused";

inline constexpr char kStoreWritesPost[] = "store-writes";
inline constexpr char kCommandWithBytesPost[] = "command-with-bytes";

// The host's own script world: the page's scripts share the document with
// it, not its functions.
inline constexpr char kBridgeWorld[] = "tessaryn-bridge";

}  // namespace tessaryn
