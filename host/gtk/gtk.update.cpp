// The update service: finds a newer release in the manifest over HTTPS
// (libsoup, the system's trust store), streams its bundle to the cache
// folder with progress events, checks the bundle's minisign signature and
// swaps the installation over, through pkexec and the installer program
// when the installation is not the user's to replace. Also the native
// confirmation the update question is asked with.

#include "gtk/gtk.host.hpp"

#include "core/minisign.hpp"
#include "core/update_install.hpp"
#include "core/update_manifest.hpp"
#include "core/update_settings.hpp"
#include "core/version.hpp"

#include <libsoup/soup.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <variant>

namespace tessaryn::gtk {

namespace {

namespace fs = std::filesystem;

// Sent only to a window that subscribed to it, with the "event" field set to "Started", "Progress"
// or "Finished" as the download moves on.
constexpr const char* kProgressEvent = "update-progress";
// Each async read asks for at most this many bytes, and the next read starts only after that chunk
// is written, so at most one chunk is held at a time.
constexpr gsize kChunkBytes = 64 * 1024;
// The test settings file is read in one go up to this size; a file of this size or more does not
// reach end of file in that read and is refused rather than parsed cut short.
constexpr size_t kMaxSettingsBytes = 64 * 1024;
// pkexec's exit statuses when the password is declined or not given.
constexpr int kPkexecNotAuthorized = 126;
constexpr int kPkexecDismissed = 127;

// Where the manifest is fetched, the minisign public key that bundles must match, and an optional
// certificate authority file that replaces the system store.
struct UpdateSettings {
  std::string endpoint;
  std::string public_key;
  std::string ca_file;  // empty: the system's trust store
};

// A test build reads the settings its test wrote; any other build has them
// built in.
std::variant<UpdateSettings, std::string> update_settings() {
  // An empty test settings path marks a normal build: built-in endpoint and key, and an empty
  // ca_file.
  if (config::kUpdateTestSettings.empty()) {
    return UpdateSettings{std::string(config::kUpdateEndpoint), std::string(config::kUpdatePublicKey), {}};
  }
  const std::string path(config::kUpdateTestSettings);
  std::ifstream in(path, std::ios::binary);
  std::string text(kMaxSettingsBytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Shrinks the buffer to the bytes actually read; a missing file reads nothing, leaving an empty
  // text that fails to parse and is refused below.
  text.resize(static_cast<size_t>(in.gcount()));
  // Parsing with exceptions off gives a discarded value on bad JSON, which fails is_object.
  const Json settings = Json::parse(text, nullptr, false);
  // value() gives null for a missing key, so all three keys must be present and be strings, caFile
  // included, even when it is empty.
  if (!in.eof() || !settings.is_object() || !settings.value("endpoint", Json()).is_string() ||
      !settings.value("publicKey", Json()).is_string() || !settings.value("caFile", Json()).is_string()) {
    return "the test update settings " + path + " are missing or malformed";
  }
  return UpdateSettings{settings["endpoint"], settings["publicKey"], settings["caFile"]};
}

// On success the caller owns the returned session; with a CA file, only that file's authorities
// are trusted for TLS.
std::variant<SoupSession*, std::string> new_session(const UpdateSettings& settings) {
  SoupSession* session = soup_session_new();
  if (!settings.ca_file.empty()) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GTlsDatabase) database = g_tls_file_database_new(settings.ca_file.c_str(), &error);
    if (!database) {
      // The half-made session is released here, so on a refusal the caller owns nothing.
      g_object_unref(session);
      return std::string("couldn't read the test certificate authority: ") + error->message;
    }
    soup_session_set_tls_database(session, database);
  }
  return session;
}

std::string http_failure(SoupMessage* message, const std::string& what) {
  return what + " answered " + std::to_string(soup_message_get_status(message)) + " " +
         (soup_message_get_reason_phrase(message) ? soup_message_get_reason_phrase(message) : "");
}

// The updates the check found, by handle, until they are installed.
struct FoundUpdates {
  // Offers wait here under their handles until the install command takes one out.
  std::map<std::string, OfferedUpdate, std::less<>> by_rid;
  // Starts at 1 and only grows, so each kept offer gets a new handle such as "update-1"; the same
  // release found twice is kept under two handles.
  unsigned next = 1;

  std::string keep(OfferedUpdate update) {
    std::string rid = "update-" + std::to_string(next++);
    by_rid.insert_or_assign(rid, std::move(update));
    return rid;
  }
};

// ---- The check.

struct CheckRequest {
  Reply reply;
  std::shared_ptr<FoundUpdates> found;
  SoupSession* session;
  SoupMessage* message;
  std::string endpoint;
};

// Owns the request from here; the g_autoptr lines adopt the session and message references it
// held, so they are released on every return below.
void on_manifest(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<CheckRequest> request(static_cast<CheckRequest*>(data));
  g_autoptr(GError) error = nullptr;
  g_autoptr(GBytes) body = soup_session_send_and_read_finish(SOUP_SESSION(source), result, &error);
  g_autoptr(SoupSession) session = request->session;
  g_autoptr(SoupMessage) message = request->message;
  // No body means the transport failed, and error then carries the reason.
  if (!body) return request->reply(Outcome::failure("Couldn't fetch " + request->endpoint + ": " + error->message));
  if (soup_message_get_status(message) != SOUP_STATUS_OK) {
    return request->reply(Outcome::failure(http_failure(message, request->endpoint)));
  }
  gsize size = 0;
  const auto* bytes = static_cast<const char*>(g_bytes_get_data(body, &size));
  // An empty body can give a null data pointer, replaced by an empty text of size 0.
  auto read = read_update_manifest(std::string_view(bytes ? bytes : "", size), update_platform(), config::kVersion);
  if (auto* refusal = std::get_if<std::string>(&read)) {
    return request->reply(Outcome::failure("Couldn't read " + request->endpoint + ": " + *refusal));
  }
  auto& offered = std::get<std::optional<OfferedUpdate>>(read);
  // No newer release for this platform and version: success with no value.
  if (!offered) return request->reply(Outcome::success());
  const std::string rid = request->found->keep(*offered);
  request->reply(Outcome::success(describe_update(*offered, rid, config::kVersion)));
}

void check_for_update(std::shared_ptr<FoundUpdates> found, Reply reply) {
  auto settings = update_settings();
  if (auto* refusal = std::get_if<std::string>(&settings)) return reply(Outcome::failure(*refusal));
  const auto& chosen = std::get<UpdateSettings>(settings);
  // Refused before any session is made or any request is sent.
  if (!g_str_has_prefix(chosen.endpoint.c_str(), "https://")) {
    return reply(Outcome::failure("The update address " + chosen.endpoint + " is not an HTTPS address"));
  }
  auto session = new_session(chosen);
  if (auto* refusal = std::get_if<std::string>(&session)) return reply(Outcome::failure(*refusal));
  SoupMessage* message = soup_message_new("GET", chosen.endpoint.c_str());
  if (!message) {
    // The message could not be made from the address, so the session made above is released.
    g_object_unref(std::get<SoupSession*>(session));
    return reply(Outcome::failure("The update address " + chosen.endpoint + " is not a valid address"));
  }
  // The request holds the session and message references until on_manifest adopts them.
  auto* request = new CheckRequest{reply, std::move(found), std::get<SoupSession*>(session), message, chosen.endpoint};
  soup_session_send_and_read_async(request->session, message, G_PRIORITY_DEFAULT, nullptr, on_manifest, request);
}

// ---- Download, signature check and install.

struct Install {
  // One download and install. It is passed by raw pointer through the callbacks; each step either
  // hands it on or gives it to fail or finish, which delete it.
  Host& host;
  std::string window_label;
  OfferedUpdate update;
  UpdateSettings settings;
  MinisignKey key;
  fs::path root;
  Reply reply;

  SoupSession* session = nullptr;
  SoupMessage* message = nullptr;
  GInputStream* body = nullptr;
  GOutputStream* file = nullptr;
  GBytes* pending = nullptr;
  fs::path folder;
  // -1 means the length is unknown and skips the length check in after_download.
  goffset expected = -1;
  goffset received = 0;

  // Releases the streams, any unwritten chunk, message and session, then deletes the download
  // folder with the bundle and signature in it.
  ~Install() {
    g_clear_object(&body);
    g_clear_object(&file);
    g_clear_pointer(&pending, g_bytes_unref);
    g_clear_object(&message);
    g_clear_object(&session);
    std::error_code ignored;
    // The folder is empty when prepare stopped before making it; removal errors are ignored.
    if (!folder.empty()) fs::remove_all(folder, ignored);
  }

  fs::path bundle() const { return folder / "bundle.tar.gz"; }
  fs::path signature() const { return folder / "bundle.tar.gz.minisig"; }

  // The window may have closed during the download, so it is looked up anew each time and events
  // go only to a subscribed window.
  void progress(const Json& event) {
    EditorWindow* window = host.find_window(window_label);
    if (window && window->subscriptions.contains(kProgressEvent)) host.emit(*window, kProgressEvent, event);
  }
};

using InstallPtr = std::unique_ptr<Install>;

// Failures are also logged to stderr; the reply is copied out first because it lives in the
// install that is about to be deleted.
void finish(InstallPtr install, Outcome outcome) {
  if (!outcome.ok) std::cerr << "[update_download_and_install] " << outcome.error << '\n';
  Reply reply = install->reply;
  install.reset();  // the downloaded files go before the page hears the end
  reply(std::move(outcome));
}

// Takes ownership of the raw pointer and prefixes every reason the same way.
void fail(Install* install, const std::string& reason) {
  finish(InstallPtr(install), Outcome::failure("Couldn't install the update: " + reason));
}

void on_installer_done(GObject* source, GAsyncResult* result, gpointer data) {
  InstallPtr install(static_cast<Install*>(data));
  g_autoptr(GError) error = nullptr;
  g_autofree char* errors = nullptr;
  // Adopts the reference from g_subprocess_new, so the subprocess is released on every path.
  g_autoptr(GSubprocess) installer = G_SUBPROCESS(source);
  // Failing here means the installer's output could not be collected; stderr lands in errors,
  // stdout was silenced.
  if (!g_subprocess_communicate_utf8_finish(installer, result, nullptr, &errors, &error)) {
    return fail(install.release(), std::string("the installer did not run: ") + error->message);
  }
  const int status = g_subprocess_get_exit_status(installer);
  if (status == 0) return finish(std::move(install), Outcome::success());
  if (status == kPkexecNotAuthorized || status == kPkexecDismissed) {
    return fail(install.release(), "administrator rights were not granted");
  }
  // The installer's trimmed stderr is the reason when it wrote any, else a general one.
  fail(install.release(), errors && *errors ? g_strstrip(errors) : "the installer failed");
}

// The installer program of the running installation checks the signature
// again itself, as it cannot trust what this process hands it.
void install_as_administrator(InstallPtr install) {
  const std::string installer = (install->root / "bin" / "tessaryn-update-installer").string();
  const std::string bundle = install->bundle().string();
  const std::string signature = install->signature().string();
  g_autoptr(GError) error = nullptr;
  // Stderr is piped so on_installer_done can report it; stdout is silenced.
  GSubprocess* process = g_subprocess_new(static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_SILENCE | G_SUBPROCESS_FLAGS_STDERR_PIPE), &error,
                                          "pkexec", installer.c_str(), bundle.c_str(), signature.c_str(), nullptr);
  if (!process) return fail(install.release(), std::string("couldn't ask for administrator rights: ") + error->message);
  // Ownership passes to on_installer_done through the raw pointer.
  g_subprocess_communicate_utf8_async(process, nullptr, nullptr, on_installer_done, install.release());
}

// Runs on a worker thread: the signature check reads the whole bundle and
// the install unpacks it.
void check_and_install(GTask* task, gpointer, gpointer data, GCancellable*) {
  auto* install = static_cast<Install*>(data);
  // The signature is checked before anything is unpacked.
  std::optional<std::string> failure = check_minisign(install->key, install->update.signature, install->bundle());
  const bool writable = installation_writable(install->root);
  // Unpacks only when the signature holds and the installation is writable; otherwise nothing is
  // installed here.
  if (!failure && writable) failure = install_bundle(install->bundle(), install->update.signature, install->key, install->root);
  if (failure) return g_task_return_new_error(task, G_IO_ERROR, G_IO_ERROR_FAILED, "%s", failure->c_str());
  // TRUE means installed in place; FALSE means the signature held but the installation needs
  // administrator rights.
  g_task_return_boolean(task, writable);
}

void on_checked_and_installed(GObject*, GAsyncResult* result, gpointer data) {
  InstallPtr install(static_cast<Install*>(data));
  g_autoptr(GError) error = nullptr;
  // On failure this returns FALSE and sets error, which is tested first.
  const gboolean installed = g_task_propagate_boolean(G_TASK(result), &error);
  if (error) return fail(install.release(), error->message);
  if (installed) return finish(std::move(install), Outcome::success());
  install_as_administrator(std::move(install));
}

void after_download(Install* install) {
  // For example, a declared length of 1000 with 900 bytes received fails; an unknown length (-1)
  // skips this check.
  if (install->expected >= 0 && install->received != install->expected) {
    return fail(install, "the download ended after " + std::to_string(install->received) + " of " +
                             std::to_string(install->expected) + " bytes");
  }
  install->progress({{"event", "Finished"}});
  // The signature goes beside the bundle so the installer program can be handed its path.
  std::ofstream signature(install->signature(), std::ios::binary);
  signature << install->update.signature;
  if (!signature.flush()) return fail(install, "couldn't write the signature to " + install->signature().string());
  // The task does not own the install: the callback takes it back.
  GTask* task = g_task_new(nullptr, nullptr, on_checked_and_installed, install);
  // No destroy notify, so the task never deletes the install.
  g_task_set_task_data(task, install, nullptr);
  g_task_run_in_thread(task, check_and_install);
  g_object_unref(task);
}

// Reads and writes call each other until a read returns no bytes.
void read_chunk(Install* install);

void on_chunk_written(GObject* source, GAsyncResult* result, gpointer data) {
  auto* install = static_cast<Install*>(data);
  g_autoptr(GError) error = nullptr;
  // The written chunk is dropped whether the write succeeded or not.
  g_clear_pointer(&install->pending, g_bytes_unref);
  if (!g_output_stream_write_all_finish(G_OUTPUT_STREAM(source), result, nullptr, &error)) {
    return fail(install, "couldn't write " + install->bundle().string() + ": " + error->message);
  }
  read_chunk(install);
}

void on_chunk_read(GObject* source, GAsyncResult* result, gpointer data) {
  auto* install = static_cast<Install*>(data);
  g_autoptr(GError) error = nullptr;
  GBytes* chunk = g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, &error);
  if (!chunk) return fail(install, std::string("the download broke off: ") + error->message);
  const gsize size = g_bytes_get_size(chunk);
  // A zero-length read is the end of the stream: the file is closed before the bundle is checked.
  if (size == 0) {
    g_bytes_unref(chunk);
    g_autoptr(GError) close_error = nullptr;
    if (!g_output_stream_close(install->file, nullptr, &close_error)) {
      return fail(install, "couldn't write " + install->bundle().string() + ": " + close_error->message);
    }
    return after_download(install);
  }
  install->received += static_cast<goffset>(size);
  install->progress({{"event", "Progress"}, {"chunkLength", size}});
  // Kept until the write finishes, since the write uses a pointer into the chunk's data.
  install->pending = chunk;
  g_output_stream_write_all_async(install->file, g_bytes_get_data(chunk, nullptr), size, G_PRIORITY_DEFAULT, nullptr,
                                  on_chunk_written, install);
}

void read_chunk(Install* install) {
  g_input_stream_read_bytes_async(install->body, kChunkBytes, G_PRIORITY_DEFAULT, nullptr, on_chunk_read, install);
}

void on_response(GObject* source, GAsyncResult* result, gpointer data) {
  auto* install = static_cast<Install*>(data);
  g_autoptr(GError) error = nullptr;
  install->body = soup_session_send_finish(SOUP_SESSION(source), result, &error);
  if (!install->body) return fail(install, "couldn't download " + install->update.url + ": " + error->message);
  if (soup_message_get_status(install->message) != SOUP_STATUS_OK) {
    return fail(install, http_failure(install->message, install->update.url));
  }
  // libsoup gives 0 when no Content-Length was sent; zero is then treated as unknown (-1), so
  // contentLength is sent as null.
  install->expected = soup_message_headers_get_content_length(soup_message_get_response_headers(install->message));
  if (install->expected == 0) install->expected = -1;
  install->progress({{"event", "Started"},
                     {"contentLength", install->expected >= 0 ? Json(install->expected) : Json(nullptr)}});
  g_autoptr(GFile) target = g_file_new_for_path(install->bundle().c_str());
  // The folder is new, so create finds no file there; the file is private to the user.
  install->file = G_OUTPUT_STREAM(g_file_create(target, G_FILE_CREATE_PRIVATE, nullptr, &error));
  if (!install->file) return fail(install, "couldn't write " + install->bundle().string() + ": " + error->message);
  read_chunk(install);
}

// Fills settings, key, root, folder, session and message in that order; the first refusal is
// returned, and whatever was already made goes with the install.
std::optional<std::string> prepare(Install& install) {
  auto settings = update_settings();
  if (auto* refusal = std::get_if<std::string>(&settings)) return *refusal;
  install.settings = std::get<UpdateSettings>(settings);
  auto key = read_minisign_key(install.settings.public_key);
  if (auto* refusal = std::get_if<std::string>(&key)) return *refusal;
  install.key = std::get<MinisignKey>(key);
  auto root = installation_of(fs::read_symlink("/proc/self/exe"));
  if (auto* refusal = std::get_if<std::string>(&root)) return *refusal;
  install.root = std::get<fs::path>(root);
  const fs::path cache = fs::path(g_get_user_cache_dir()) / "tessaryn";
  std::error_code error;
  // An error here is ignored; the folder creation just below reports the failure.
  fs::create_directories(cache, error);
  std::string folder = (cache / "update-XXXXXX").string();
  // g_mkdtemp replaces the XXXXXX in the string itself, which becomes the folder path.
  if (g_mkdtemp(folder.data()) == nullptr) return "couldn't make a download folder in " + cache.string();
  install.folder = folder;
  auto session = new_session(install.settings);
  if (auto* refusal = std::get_if<std::string>(&session)) return *refusal;
  install.session = std::get<SoupSession*>(session);
  install.message = soup_message_new("GET", install.update.url.c_str());
  if (!install.message) return "the update address " + install.update.url + " is not a valid address";
  return std::nullopt;
}

void download_and_install(Host& host, const CommandContext& context, OfferedUpdate update, Reply reply) {
  // Settings, key and root start empty and are filled by prepare.
  auto* install = new Install{host, context.window_label, std::move(update), {}, {}, {}, reply};
  // fail deletes the install, its folder included.
  if (auto refusal = prepare(*install)) return fail(install, *refusal);
  soup_session_send_async(install->session, install->message, G_PRIORITY_DEFAULT, nullptr, on_response, install);
}

// ---- The native confirmation.

void on_answer(GtkDialog* dialog, int response, gpointer data) {
  // Owns the reply passed at connect time and frees it after answering.
  std::unique_ptr<Reply> reply(static_cast<Reply*>(data));
  gtk_window_destroy(GTK_WINDOW(dialog));
  (*reply)(Outcome::success(response == GTK_RESPONSE_OK));
}

// GTK 4.8 (Debian 12) has no GtkAlertDialog yet; its predecessor serves.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS
void ask(Host& host, const CommandContext& context, const std::string& message, Reply reply) {
  // The dialog is modal to the asking window when it is still open, else it has no parent.
  EditorWindow* window = host.find_window(context.window_label);
  GtkWidget* dialog = gtk_message_dialog_new(window ? window->window : nullptr,
                                             static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                             GTK_MESSAGE_QUESTION, GTK_BUTTONS_OK_CANCEL, "%s", message.c_str());
  // Enter answers OK; any other response, closing included, answers false.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  g_signal_connect(dialog, "response", G_CALLBACK(on_answer), new Reply(std::move(reply)));
  gtk_window_present(GTK_WINDOW(dialog));
}
G_GNUC_END_IGNORE_DEPRECATIONS

}  // namespace

void bind_update_commands(Host& host, CommandDispatcher& dispatcher) {
  // Shared by the check and the install commands, so a handle from one run of update_check works
  // in the other command.
  auto found = std::make_shared<FoundUpdates>();
  dispatcher.bind("update_check", [found](const CommandContext&, const Json&, Reply reply) {
    check_for_update(found, reply);
  });
  dispatcher.bind("update_download_and_install", [&host, found](const CommandContext& context, const Json& params,
                                                                Reply reply) {
    const auto kept = found->by_rid.find(params["rid"].get_ref<const std::string&>());
    if (kept == found->by_rid.end()) return reply(Outcome::failure("No update was found under this handle"));
    // The offer is removed before the download starts, so a handle works only once, even when that
    // install then fails.
    OfferedUpdate update = std::move(kept->second);
    found->by_rid.erase(kept);
    download_and_install(host, context, std::move(update), reply);
  });
  dispatcher.bind("ask_confirmation", [&host](const CommandContext& context, const Json& params, Reply reply) {
    // The answer is true only for OK.
    ask(host, context, params["message"].get<std::string>(), reply);
  });
}

}  // namespace tessaryn::gtk
