// WebDriver support for the end-to-end tests: with --automation the web
// context accepts an automation session from WebKitWebDriver, and every
// browsing context the session asks for is an editor window.

#include "gtk/gtk.host.hpp"

#include "core/app_config.hpp"

#include <chrono>
#include <utility>

namespace tessaryn::gtk {

namespace {

WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer data) {
  auto& host = *static_cast<Host*>(data);
  if (host.find_window(config::kMainWindowLabel) == nullptr) {
    WebKitWebView* view = host.open_window(std::string(config::kMainWindowLabel), config::kMainPage).view;
    // From here on the windows keep the application alive, and closing the
    // last one ends it as usual.
    static bool released = false;
    if (!std::exchange(released, true)) g_application_release(G_APPLICATION(host.application()));
    return view;
  }
  const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch()).count();
  return host.open_window(std::string(config::kSheetWindowPrefix) + "webdriver" + std::to_string(stamp),
                          config::kMainPage).view;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, std::string(config::kProductName).c_str());
  webkit_application_info_set_version(info, config::kVersionMajor, config::kVersionMinor, config::kVersionPatch);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), data);
}

}  // namespace

void enable_automation(Host& host) {
  // No window exists until the session asks for one; stay alive meanwhile.
  g_application_hold(G_APPLICATION(host.application()));
  webkit_web_context_set_automation_allowed(host.web_context(), TRUE);
  g_signal_connect(host.web_context(), "automation-started", G_CALLBACK(on_automation_started), &host);
}

}  // namespace tessaryn::gtk
