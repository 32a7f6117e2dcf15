// Binds each command of the table to its implementation: the plain rules of
// core/ for local work, GTK for panels, windows and captures.

#include "gtk/gtk.host.hpp"

#include "core/app_config.hpp"
#include "core/file_commands.hpp"
#include "core/window_label.hpp"

#include <chrono>

namespace tessaryn::gtk {

namespace {

// Returns null when the window is gone or has no toplevel surface, which is the case before it is
// realised.
GdkToplevel* toplevel_of(Host& host, const CommandContext& context) {
  EditorWindow* window = host.find_window(context.window_label);
  if (window == nullptr) return nullptr;
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window->window));
  return surface && GDK_IS_TOPLEVEL(surface) ? GDK_TOPLEVEL(surface) : nullptr;
}

void bind_window_operations(Host& host, CommandDispatcher& dispatcher) {
  dispatcher.bind("listen", [&host](const CommandContext& context, const Json& params, Reply reply) {
    if (EditorWindow* window = host.find_window(context.window_label)) {
      host.subscribe(*window, params["event"].get<std::string>());
    }
    // A window that is gone still gets success, since there is nothing to subscribe.
    reply(Outcome::success());
  });
  // The page's title strip stands in for the native title bar, so it asks the
  // host to move, minimise, maximise and close the window.
  dispatcher.bind("window_start_drag", [&host](const CommandContext& context, const Json& params, Reply reply) {
    GdkToplevel* toplevel = toplevel_of(host, context);
    // The default seat's pointer starts the move. Button and coordinates come from the page's
    // params, and GDK_CURRENT_TIME stands in for an event time.
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    if (toplevel && pointer) {
      gdk_toplevel_begin_move(toplevel, pointer, params["button"].get<int>(), params["x"].get<double>(),
                              params["y"].get<double>(), GDK_CURRENT_TIME);
    }
    // Success is answered even when no toplevel or pointer was found, so the page does not wait on
    // a move that could not start.
    reply(Outcome::success());
  });
  dispatcher.bind("window_minimize", [&host](const CommandContext& context, const Json&, Reply reply) {
    if (EditorWindow* window = host.find_window(context.window_label)) gtk_window_minimize(window->window);
    reply(Outcome::success());
  });
  dispatcher.bind("window_toggle_maximize", [&host](const CommandContext& context, const Json&, Reply reply) {
    if (EditorWindow* window = host.find_window(context.window_label)) {
      if (gtk_window_is_maximized(window->window)) gtk_window_unmaximize(window->window);
      else gtk_window_maximize(window->window);
    }
    reply(Outcome::success());
  });
  dispatcher.bind("window_close", [&host](const CommandContext& context, const Json&, Reply reply) {
    // The reply goes out before closing, while the page and its bridge still exist;
    // gtk_window_close may destroy the window.
    reply(Outcome::success());
    if (EditorWindow* window = host.find_window(context.window_label)) gtk_window_close(window->window);
  });
}

void bind_file_commands(Host& host, CommandDispatcher& dispatcher) {
  // The text is taken with the ticket given: see core/held_documents.hpp.
  dispatcher.bind("read_callsheet", [&host](const CommandContext& context, const Json& params, Reply reply) {
    auto read = host.file_access().read_callsheet(params["path"].get<std::string>());
    // read_callsheet yields either an error text or a SealedFile, so after this check the get
    // below cannot fail.
    if (auto* error = std::get_if<std::string>(&read)) return reply(Outcome::failure(*error));
    EditorWindow* window = host.find_window(context.window_label);
    if (window == nullptr) return reply(Outcome::failure("The window is gone"));
    // The window keeps the sealed file under a new ticket, and only the ticket goes back in the
    // reply.
    const std::string ticket = window->documents.hold(std::move(std::get<SealedFile>(read)));
    reply(Outcome::success(Json{{"ticket", ticket}}));
  });
  dispatcher.bind("write_callsheet", [&host](const CommandContext&, const Json& params, Reply reply) {
    // get_ref reads the content in place instead of copying a possibly large string; it throws if
    // the value is not a string.
    reply(host.file_access().write_callsheet(params["path"].get<std::string>(),
                                             params["content"].get_ref<const std::string&>()));
  });
  dispatcher.bind("read_dropped_file", [&host](const CommandContext&, const Json& params, Reply reply) {
    reply(host.file_access().read_dropped_file(params["path"].get<std::string>()));
  });
  dispatcher.bind("write_contacts_file", [&host](const CommandContext&, const Json& params, Reply reply) {
    reply(host.file_access().write_contacts_file(params["path"].get<std::string>(),
                                                 params["content"].get_ref<const std::string&>()));
  });
  dispatcher.bind("rename_callsheet", [&host](const CommandContext&, const Json& params, Reply reply) {
    reply(host.file_access().rename_callsheet(params["oldPath"].get<std::string>(),
                                              params["newPath"].get<std::string>()));
  });
}

Outcome open_sheet_window(Host& host, const std::string& sheet_id) {
  const std::vector<std::string> labels = host.window_labels();
  // The label is made unique against the labels open right now; see sheet_window_label.
  std::string label = sheet_window_label(sheet_id, labels, std::chrono::system_clock::now());
  // For the id "a b" this gives the origin followed by "/index.html?sheet=a%20b&fresh=1".
  const std::string page = std::string(config::kOrigin) + "/" + sheet_page_address(sheet_id);
  try {
    host.open_window(std::move(label), page);
  } catch (const std::exception& e) {
    // A throw from open_window becomes a failure reply carrying its message instead of escaping
    // the command.
    return Outcome::failure(std::string("Couldn't open new window: ") + e.what());
  }
  return Outcome::success();
}

}  // namespace

Outcome open_external(EditorWindow& window, std::string_view url) {
  // Each window passes its own openers to open_url, so the limit applied there is kept per window.
  return open_url(url, window.openers, RateLimit::Clock::now());
}

void bind_commands(Host& host, CommandDispatcher& dispatcher) {
  // Each group adds its own commands to the shared dispatcher; the keyring group needs no host.
  bind_window_operations(host, dispatcher);
  bind_file_commands(host, dispatcher);
  bind_panel_commands(host, dispatcher);
  bind_capture_commands(host, dispatcher);
  bind_clipboard_commands(host, dispatcher);
  bind_mail_commands(host, dispatcher);
  bind_update_commands(host, dispatcher);
  bind_keyring_commands(dispatcher);
  dispatcher.bind("open_new_window", [&host](const CommandContext&, const Json& params, Reply reply) {
    reply(open_sheet_window(host, params["sheetId"].get<std::string>()));
  });
  // The distribution's name and version from os-release, for the feedback mail.
  dispatcher.bind("system_name", [](const CommandContext&, const Json&, Reply reply) {
    g_autofree char* name = g_get_os_info(G_OS_INFO_KEY_PRETTY_NAME);
    // A pretty name the system does not report becomes JSON null in a successful reply.
    reply(Outcome::success(name ? Json(name) : Json(nullptr)));
  });
  dispatcher.bind("open_url", [&host](const CommandContext& context, const Json& params, Reply reply) {
    EditorWindow* window = host.find_window(context.window_label);
    // A closed window has no openers to check, so the request is refused.
    if (window == nullptr) return reply(Outcome::failure("failed to open url: the window is closed"));
    reply(open_external(*window, params["url"].get<std::string>()));
  });
}

}  // namespace tessaryn::gtk
