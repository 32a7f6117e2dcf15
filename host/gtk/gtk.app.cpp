/*
 * Runs the GTK application. run wires the GApplication signals, plus SIGTERM and SIGINT, which
 * quit. Startup then builds the shared state: a store opened on a worker thread, the cloud
 * settings, file access, the WebKit context, the commands and the menu. Activate or open then
 * shows the main window. Windows sit in windows_ keyed by label. Requests from a page go through
 * handle_command, which bounds each window's bytes in flight before dispatching, and events go
 * back to pages through emit. Opened files wait in held_opens_ until an editor listens for them.
 */
#include "gtk/gtk.host.hpp"

#include "core/app_config.hpp"
#include "core/bridge_protocol.hpp"
#include "core/cloud_defaults.hpp"
#include "core/event_routing.hpp"
#include "core/file_url.hpp"

#include <glib-unix.h>

#include <cstdio>
#include <filesystem>

namespace tessaryn::gtk {

namespace {

// Any error from making the folder is dropped, and the path is returned either way.
std::filesystem::path data_folder() {
  const std::filesystem::path folder = std::filesystem::path(g_get_user_data_dir()) / "tessaryn";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

// The build's URL and key are the defaults, combined with the user's config.json. A non-empty
// problem is only reported on stderr; startup goes on with whatever settings came back.
CloudSettings configured_cloud() {
  const auto file = std::filesystem::path(g_get_user_config_dir()) / "tessaryn" / "config.json";
  std::string problem;
  CloudSettings settings =
      resolve_cloud_settings({std::string(config::kCloudUrl), std::string(config::kCloudAnonKey)}, file, problem);
  if (!problem.empty()) std::fprintf(stderr, "[cloud] running local-only: %s\n", problem.c_str());
  return settings;
}

// Called through std::async, so it runs off the main thread. A failed open leaves its text in
// error for store() to report.
OpenedStore open_store() {
  OpenedStore opened;
  opened.store = KeyValueStore::open((data_folder() / "store.sqlite3").string(), opened.error);
  return opened;
}

// Returning G_SOURCE_CONTINUE keeps the signal watch installed, so a repeated signal asks for a
// quit again.
gboolean quit_on_signal(gpointer app) {
  g_application_quit(G_APPLICATION(app));
  return G_SOURCE_CONTINUE;
}

}  // namespace

int Host::run(int argc, char** argv) {
  // HANDLES_OPEN makes file arguments arrive through the open signal rather than activate.
  app_ = gtk_application_new(std::string(config::kApplicationId).c_str(), G_APPLICATION_HANDLES_OPEN);
  g_set_application_name(std::string(config::kProductName).c_str());
  g_application_add_main_option(G_APPLICATION(app_), "automation", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_NONE,
                                "Let WebKitWebDriver drive the application (testing only)", nullptr);
  g_signal_connect(app_, "handle-local-options", G_CALLBACK(on_local_options), this);
  g_signal_connect(app_, "startup", G_CALLBACK(on_startup), this);
  g_signal_connect(app_, "activate", G_CALLBACK(on_activate), this);
  g_signal_connect(app_, "open", G_CALLBACK(on_open), this);
  g_signal_connect(app_, "shutdown", G_CALLBACK(on_shutdown), this);
  g_unix_signal_add(SIGTERM, quit_on_signal, app_);
  g_unix_signal_add(SIGINT, quit_on_signal, app_);
  const int status = g_application_run(G_APPLICATION(app_), argc, argv);
  // Every signal was connected with this as its data, so the Host must outlive the run.
  g_object_unref(app_);
  return status;
}

int Host::on_local_options(GApplication*, GVariantDict* options, gpointer self) {
  static_cast<Host*>(self)->automation_ = g_variant_dict_contains(options, "automation");
  // A non-negative return would end the process with that status.
  return -1;  // carry on with the default handling
}

void Host::on_startup(GApplication*, gpointer self) {
  auto& host = *static_cast<Host*>(self);
  // The store opens while the rest of startup continues; store() waits on this future the first
  // time something needs it.
  host.opening_store_ = std::async(std::launch::async, open_store);
  host.cloud_settings_ = configured_cloud();
  host.file_access_ = std::make_unique<FileAccess>((data_folder() / "documents.json").string());
  // An ephemeral session keeps no cookies or cache on disk.
  host.network_session_ = webkit_network_session_new_ephemeral();
  host.web_context_ = webkit_web_context_new();
  load_web_process_part(host.web_context_);
  register_app_scheme(host);
  bind_commands(host, host.dispatcher_);
  install_menu(host);
  if (host.automation_) enable_automation(host);
}

void Host::on_activate(GApplication*, gpointer self) {
  auto& host = *static_cast<Host*>(self);
  if (host.automation_) return;  // the WebDriver session asks for its windows
  // A second launch reaches activate here and raises the existing main window instead of making
  // another.
  if (auto* main = host.find_window(config::kMainWindowLabel)) {
    gtk_window_present(main->window);
    return;
  }
  host.open_main_window_once();
}

void Host::on_open(GApplication* app, GFile** files, int count, const char*, gpointer self) {
  auto& host = *static_cast<Host*>(self);
  // Outside automation, the main window is opened first so the file has an editor to reach. Until
  // that editor listens, relay_opened_file holds the path.
  if (host.windows_.empty() && !host.automation_) host.open_main_window_once();
  for (int i = 0; i < count; ++i) {
    char* uri = g_file_get_uri(files[i]);
    // A URI that file_url_to_path cannot turn into a path is dropped without a reply.
    if (auto path = file_url_to_path(uri)) host.relay_opened_file(*path);
    g_free(uri);
  }
  (void)app;
}

void Host::on_shutdown(GApplication*, gpointer self) {
  auto& host = *static_cast<Host*>(self);
  // A store no page asked for is closed with the rest.
  if (host.opening_store_.valid()) host.opening_store_.get();
  host.store_.reset();  // writes everything still pending
}

// The first caller takes the store out of the future, and a future's get works only once, so
// store_ is checked first. A failed open ends the process with status 1.
KeyValueStore& Host::store() {
  if (!store_) {
    OpenedStore opened = opening_store_.get();
    if (!opened.store) {
      std::fprintf(stderr, "[startup] %s\n", opened.error.c_str());
      std::exit(1);
    }
    store_ = std::move(opened.store);
  }
  return *store_;
}

void Host::open_main_window_once() {
  // Guards against a second main window when activate and open both arrive.
  if (find_window(config::kMainWindowLabel) == nullptr) {
    open_window(std::string(config::kMainWindowLabel), config::kMainPage);
  }
}

std::vector<EditorWindow*> Host::editor_windows() {
  std::vector<EditorWindow*> result;
  for (auto& [label, window] : windows_) {
    // Only labels accepted by is_editor_window count, and windows already closing are skipped so
    // no events go to a page on its way out.
    if (is_editor_window(label) && !window->closing) result.push_back(window.get());
  }
  return result;
}

std::vector<std::string> Host::window_labels() {
  std::vector<std::string> labels;
  for (const auto& [label, window] : windows_) labels.push_back(label);
  return labels;
}

EditorWindow* Host::find_window(std::string_view label) {
  const auto found = windows_.find(label);
  return found == windows_.end() ? nullptr : found->second.get();
}

EditorWindow* Host::find_window(WebKitWebView* view) {
  for (auto& [label, window] : windows_) {
    if (window->view == view) return window.get();
  }
  return nullptr;
}

EditorWindow* Host::find_app_document(WebKitWebView* view) {
  EditorWindow* window = find_window(view);
  const char* uri = window != nullptr ? webkit_web_view_get_uri(view) : nullptr;
  // The added "/" stops an origin that merely begins with the same text from matching. A window
  // that has navigated away from the app's origin is treated as unknown.
  if (uri == nullptr || !std::string_view(uri).starts_with(std::string(config::kOrigin) + "/")) return nullptr;
  return window;
}

void Host::forget_window(GtkWindow* window) {
  // Matches by GtkWindow pointer. Erasing releases the owning pointer, so EditorWindow pointers
  // obtained earlier must not be used after this.
  std::erase_if(windows_, [window](const auto& entry) { return entry.second->window == window; });
}

void Host::emit(EditorWindow& window, std::string_view event, const Json& payload) {
  GVariantBuilder args;
  g_variant_builder_init(&args, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&args, "{sv}", "event", g_variant_new_string(std::string(event).c_str()));
  // The payload goes as a string argument to the page function, not as script text, so its
  // contents cannot run as code.
  g_variant_builder_add(&args, "{sv}", "payload", g_variant_new_string(payload.dump().c_str()));
  call_page_function(window.view, "window.__tessarynHost.dispatch(event, payload)", g_variant_builder_end(&args));
}

void Host::subscribe(EditorWindow& window, std::string_view event) {
  window.subscriptions.emplace(event);
  // Files opened before any editor listened (the open that launched the
  // application) are delivered to the first one that does.
  if (event == kFileOpenedEvent && !held_opens_.empty()) {
    // Only the first subscriber gets the held paths; clearing stops later subscribers from getting
    // them again.
    for (const std::string& path : held_opens_) emit(window, kFileOpenedEvent, path);
    held_opens_.clear();
  }
}

void Host::relay_menu_pick(std::string_view item_id) {
  std::vector<WindowFocus> focus;
  for (EditorWindow* window : editor_windows()) {
    // Each editor is paired with whether it is the active window; menu_event_targets picks the
    // labels that receive the pick.
    focus.push_back({window->label, gtk_window_is_active(window->window) != FALSE});
  }
  for (const std::string& label : menu_event_targets(focus)) {
    if (auto* window = find_window(label)) emit(*window, kMenuEvent, std::string(item_id));
  }
}

void Host::relay_opened_file(const std::string& path) {
  // Reading is allowed before delivery, so the path stays readable even while it waits in
  // held_opens_.
  file_access().grants().allow_reading(path);
  bool delivered = false;
  for (EditorWindow* window : editor_windows()) {
    if (!window->subscriptions.contains(kFileOpenedEvent)) continue;
    emit(*window, kFileOpenedEvent, path);
    delivered = true;
  }
  if (!delivered) held_opens_.push_back(path);
}

void Host::handle_command(EditorWindow& window, std::string_view request,
                          std::optional<std::string> attached, ReplyText answer) {
  // A page that asks faster than the host answers is refused past its
  // window's bound rather than held in memory.
  const std::size_t bytes = request.size() + (attached ? attached->size() : 0);
  // When admit returns a refusal, the request is answered at once with a failure and is never
  // dispatched.
  if (auto refusal = window.requests->admit(bytes)) return answer(format_bridge_reply(Outcome::failure(*refusal)));
  dispatcher_.dispatch({window.label, std::move(attached)}, request,
                       [answer = std::move(answer), budget = window.requests, bytes](Outcome outcome) {
                         // The admitted bytes go back to the window's budget when the outcome
                         // arrives, before the reply is formatted.
                         budget->release(bytes);
                         // The reply is text for the page to parse: data, never script.
                         answer(format_bridge_reply(outcome));
                       });
}

}  // namespace tessaryn::gtk
