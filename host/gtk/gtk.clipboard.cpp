// The system clipboard's image for a page's paste. WebKitGTK hands a page's
// paste event no image that another program copied, so the page asks here;
// the image is read as a texture and answered as a PNG data URL, or null when
// the clipboard holds no image.

#include "gtk/gtk.host.hpp"

#include <memory>
#include <string>

namespace tessaryn::gtk {

namespace {

Outcome png_data_url(GdkTexture* texture) {
  GBytes* png = gdk_texture_save_to_png_bytes(texture);
  gsize size = 0;
  const auto* bytes = static_cast<const guchar*>(g_bytes_get_data(png, &size));
  gchar* base64 = g_base64_encode(bytes, size);
  Outcome outcome = Outcome::success(std::string("data:image/png;base64,") + base64);
  g_free(base64);
  g_bytes_unref(png);
  return outcome;
}

void on_texture(GObject* source, GAsyncResult* result, gpointer data) {
  const std::unique_ptr<Reply> reply(static_cast<Reply*>(data));
  GError* error = nullptr;
  GdkTexture* texture = gdk_clipboard_read_texture_finish(GDK_CLIPBOARD(source), result, &error);
  if (texture == nullptr) {
    g_clear_error(&error);
    (*reply)(Outcome::success());
    return;
  }
  (*reply)(png_data_url(texture));
  g_object_unref(texture);
}

}  // namespace

// Only the window the producer is working in may read the clipboard.
void bind_clipboard_commands(Host& host, CommandDispatcher& dispatcher) {
  dispatcher.bind("read_clipboard_image", [&host](const CommandContext& context, const Json&, Reply reply) {
    EditorWindow* window = host.find_window(context.window_label);
    if (window == nullptr || !gtk_window_is_active(window->window)) {
      reply(Outcome::failure("Couldn't read the clipboard: the window is not active"));
      return;
    }
    GdkClipboard* clipboard = gtk_widget_get_clipboard(GTK_WIDGET(window->window));
    gdk_clipboard_read_texture_async(clipboard, nullptr, on_texture, new Reply(std::move(reply)));
  });
}

}  // namespace tessaryn::gtk
