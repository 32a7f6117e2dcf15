// A bare WebKitGTK window for WebDriver, used by the end-to-end tests to run
// the engine check pages under tests/engine/ in the same engine as the app.
// It only ever shows what the WebDriver session navigates to.

#include <gtk/gtk.h>
#include <webkit/webkit.h>

namespace {

WebKitWebView* create_web_view(WebKitAutomationSession*, gpointer app) {
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "is-controlled-by-automation", TRUE, nullptr));
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  // The check pages load the editor's modules from the source tree.
  webkit_settings_set_allow_file_access_from_file_urls(settings, TRUE);
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
  GtkWidget* window = gtk_application_window_new(GTK_APPLICATION(app));
  gtk_window_set_default_size(GTK_WINDOW(window), 1400, 900);
  gtk_window_set_child(GTK_WINDOW(window), GTK_WIDGET(view));
  gtk_window_present(GTK_WINDOW(window));
  return view;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer app) {
  g_signal_connect(session, "create-web-view", G_CALLBACK(create_web_view), app);
}

void on_activate(GApplication* app, gpointer) {
  g_application_hold(app);  // windows come from the WebDriver session
  WebKitWebContext* context = webkit_web_context_get_default();
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), app);
}

}  // namespace

int main(int argc, char** argv) {
  GtkApplication* app = gtk_application_new(nullptr, G_APPLICATION_NON_UNIQUE);
  g_signal_connect(app, "activate", G_CALLBACK(on_activate), nullptr);
  // WebKitWebDriver passes --automation; nothing else is read.
  const int status = g_application_run(G_APPLICATION(app), 1, argv);
  g_object_unref(app);
  (void)argc;
  return status;
}
