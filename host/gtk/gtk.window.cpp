// Editor windows: a GtkApplicationWindow holding one locked-down web view.

#include "gtk/gtk.host.hpp"

#include "core/app_config.hpp"
#include "core/graphics_device.hpp"

namespace tessaryn::gtk {

namespace {

bool is_app_address(std::string_view uri) {
  return uri.starts_with(std::string(config::kOrigin) + "/");
}

// The page may only ever show the app's own document. Web and mail links the
// producer clicks go to the system's opener under the open_url rules.
gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer host) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* navigation = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(navigation));
  const std::string_view address = uri ? uri : "";
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && is_app_address(address)) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  webkit_policy_decision_ignore(decision);
  EditorWindow* window = static_cast<Host*>(host)->find_window(view);
  if (window && webkit_navigation_action_is_user_gesture(navigation)) open_external(*window, address);
  return TRUE;
}

gboolean on_permission_request(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
  webkit_permission_request_deny(request);
  return TRUE;
}

void on_title_changed(WebKitWebView* view, GParamSpec*, gpointer window) {
  const char* title = webkit_web_view_get_title(view);
  if (title && *title) gtk_window_set_title(GTK_WINDOW(window), title);
}

void on_destroyed(GtkWindow* window, gpointer host) {
  static_cast<Host*>(host)->forget_window(window);
}

// Closing first has the page send the store writes it is still gathering and
// waits until all of them have reached the host; then it puts them on disk.
void on_page_settled(GObject*, GAsyncResult*, gpointer data) {
  auto* window = GTK_WINDOW(data);
  auto* host = static_cast<Host*>(g_object_get_data(G_OBJECT(window), "tessaryn-host"));
  host->store().flush();
  gtk_window_destroy(window);
  g_object_unref(window);
}

gboolean on_close_request(GtkWindow* window, gpointer data) {
  auto& host = *static_cast<Host*>(data);
  for (EditorWindow* editor : host.editor_windows()) {
    if (editor->window != window) continue;
    editor->closing = true;
    g_object_set_data(G_OBJECT(window), "tessaryn-host", &host);
    send_gathered_store_writes(editor->view, on_page_settled, g_object_ref(window));
    return TRUE;
  }
  return FALSE;
}

WebKitWebView* create_web_view(Host& host, EditorWindow& editor) {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", host.web_context(), "network-session",
                                            host.network_session(), "user-content-manager", content,
                                            "is-controlled-by-automation", host.automation(), nullptr));
  install_bridge(host, editor, content);
  g_object_unref(content);

  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
#ifdef TESSARYN_DEVELOPER_TOOLS
  webkit_settings_set_enable_developer_extras(settings, TRUE);
#endif
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, host.automation());
  // Composited in software, every frame would take the cores that typing
  // and printing need; without a GPU the page is drawn directly instead.
  if (!has_gpu_render_node()) {
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), &host);
  g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), nullptr);
  answer_web_process(host, view);
  return view;
}

}  // namespace

EditorWindow& Host::open_window(std::string label, std::string_view page_uri) {
  auto editor = std::make_unique<EditorWindow>();
  editor->label = label;
  editor->window = GTK_WINDOW(gtk_application_window_new(app_));
  gtk_window_set_title(editor->window, std::string(config::kProductName).c_str());
  gtk_window_set_default_size(editor->window, config::kWindowWidth, config::kWindowHeight);
  // The page's own title strip is the title bar: a hidden titlebar widget
  // keeps GTK's client-side resize edges and shadows without a native title.
  GtkWidget* no_titlebar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
  gtk_widget_set_visible(no_titlebar, FALSE);
  gtk_window_set_titlebar(editor->window, no_titlebar);
  // The application menu bar sits above the page's title strip.
  gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(editor->window), TRUE);

  editor->view = create_web_view(*this, *editor);
  gtk_widget_set_size_request(GTK_WIDGET(editor->view), config::kWindowMinWidth, config::kWindowMinHeight);
  gtk_window_set_child(editor->window, GTK_WIDGET(editor->view));
  accept_file_drops(*this, *editor);
  // The web view may outlive its window (a print in flight holds it), so its
  // signals reach the window only while the window is there.
  g_signal_connect_object(editor->view, "notify::title", G_CALLBACK(on_title_changed), editor->window,
                          GConnectFlags(0));
  // WebKit asks for this when a driving WebDriver session closes the window.
  g_signal_connect_object(editor->view, "close", G_CALLBACK(gtk_window_close), editor->window, G_CONNECT_SWAPPED);
  g_signal_connect(editor->window, "close-request", G_CALLBACK(on_close_request), this);
  g_signal_connect(editor->window, "destroy", G_CALLBACK(on_destroyed), this);

  auto& result = *editor;
  windows_.insert_or_assign(std::move(label), std::move(editor));
  webkit_web_view_load_uri(result.view, std::string(page_uri).c_str());
  gtk_window_present(result.window);
  return result;
}

}  // namespace tessaryn::gtk
