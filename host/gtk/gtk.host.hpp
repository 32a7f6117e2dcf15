#pragma once
// The GTK4 + WebKitGTK binding of the host: one GtkApplication, one editor
// web view per window, the app's URI scheme, the command bridge and the
// store's write-through.

#include "core/cloud_settings.hpp"
#include "core/command_table.hpp"
#include "core/external_url.hpp"
#include "core/file_access.hpp"
#include "core/held_documents.hpp"
#include "core/outcome.hpp"
#include "core/rate_limit.hpp"
#include "core/request_budget.hpp"
#include "core/store.hpp"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tessaryn::gtk {

struct EditorWindow {
  std::string label;
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
  std::set<std::string, std::less<>> subscriptions;
  bool closing = false;
  // Shared with the replies still owed, which may come after the window is gone.
  std::shared_ptr<RequestBudget> requests = std::make_shared<RequestBudget>();
  RateLimit openers{kOpenersPerMinute, std::chrono::minutes(1)};
  // Documents read for this page and not yet taken; they go with the window.
  HeldDocuments documents;
};

// Called once with a command's reply text.
using ReplyText = std::function<void(const std::string&)>;

struct OpenedStore {
  std::unique_ptr<KeyValueStore> store;
  std::string error;  // why it could not be opened, when `store` is null
};

class Host {
 public:
  int run(int argc, char** argv);

  // Windows.
  EditorWindow& open_window(std::string label, std::string_view page_uri);
  EditorWindow* find_window(std::string_view label);
  EditorWindow* find_window(WebKitWebView* view);
  // The editor window of `view` while it shows the app's own document: only
  // such a window's page is heard.
  EditorWindow* find_app_document(WebKitWebView* view);
  std::vector<EditorWindow*> editor_windows();
  std::vector<std::string> window_labels();  // every window's, closing ones too
  void forget_window(GtkWindow* window);

  // Host to page.
  void emit(EditorWindow& window, std::string_view event, const Json& payload);
  void subscribe(EditorWindow& window, std::string_view event);
  void relay_menu_pick(std::string_view item_id);
  void relay_opened_file(const std::string& path);

  // Page to host.
  void handle_command(EditorWindow& window, std::string_view request, std::optional<std::string> bytes,
                      ReplyText answer);
  void handle_store_writes(EditorWindow& window, std::vector<StoreEdit> edits);

  KeyValueStore& store();
  const CloudSettings& cloud_settings() const { return cloud_settings_; }
  FileAccess& file_access() { return *file_access_; }
  WebKitWebContext* web_context() { return web_context_; }
  WebKitNetworkSession* network_session() { return network_session_; }
  GtkApplication* application() { return app_; }
  bool automation() const { return automation_; }

 private:
  static void on_startup(GApplication*, gpointer self);
  static void on_activate(GApplication*, gpointer self);
  static void on_open(GApplication*, GFile** files, int count, const char* hint, gpointer self);
  static void on_shutdown(GApplication*, gpointer self);
  static int on_local_options(GApplication*, GVariantDict* options, gpointer self);
  void open_main_window_once();

  GtkApplication* app_ = nullptr;
  WebKitWebContext* web_context_ = nullptr;
  WebKitNetworkSession* network_session_ = nullptr;
  // The store opens on a thread of its own while GTK and WebKit start; the
  // first page served is the first to wait for it.
  std::future<OpenedStore> opening_store_;
  std::unique_ptr<KeyValueStore> store_;
  CloudSettings cloud_settings_;
  std::unique_ptr<FileAccess> file_access_;
  CommandDispatcher dispatcher_;
  std::map<std::string, std::unique_ptr<EditorWindow>, std::less<>> windows_;
  std::vector<std::string> held_opens_;
  bool automation_ = false;
};

// gtk.web_process.cpp: loads the app's part into WebKit's web processes, and
// answers what it asks for each view's page (held documents).
void load_web_process_part(WebKitWebContext* context);
void answer_web_process(Host& host, WebKitWebView* view);

// gtk.scheme.cpp: serves the embedded editor under the app's origin.
void register_app_scheme(Host& host);

// gtk.bridge.cpp: the page's message handlers on a new web view.
void install_bridge(Host& host, EditorWindow& window, WebKitUserContentManager* content);
// Has the page send the store writes it is still gathering, and calls `done`
// once all of them have reached the host.
void send_gathered_store_writes(WebKitWebView* view, GAsyncReadyCallback done, gpointer data);
void call_page_function(WebKitWebView* view, const char* body, GVariant* arguments);

// gtk.commands.cpp: binds every command of the table to its implementation.
void bind_commands(Host& host, CommandDispatcher& dispatcher);
// Hands a web or mail address to the system opener under the open_url rules.
Outcome open_external(EditorWindow& window, std::string_view url);

// gtk.panels.cpp: the open and save panel commands.
void bind_panel_commands(Host& host, CommandDispatcher& dispatcher);

// gtk.pdf_capture.cpp: the web view PDF capture commands.
void bind_capture_commands(Host& host, CommandDispatcher& dispatcher);

// gtk.clipboard.cpp: the clipboard image a page pastes.
void bind_clipboard_commands(Host& host, CommandDispatcher& dispatcher);

// gtk.mail.cpp: send_email, handing the message to the producer's mail program.
void bind_mail_commands(Host& host, CommandDispatcher& dispatcher);

// gtk.file_drop.cpp: files dropped from the file manager reach the page.
void accept_file_drops(Host& host, EditorWindow& window);

// gtk.keyring.cpp: the account session in the desktop keyring.
void bind_keyring_commands(CommandDispatcher& dispatcher);

// gtk.update.cpp: the update service's commands and the native confirmation.
void bind_update_commands(Host& host, CommandDispatcher& dispatcher);

// gtk.menu.cpp: the application menu bar and the actions of its items.
void install_menu(Host& host);

// gtk.automation.cpp: lets WebKitWebDriver drive the app when asked for.
void enable_automation(Host& host);

}  // namespace tessaryn::gtk
