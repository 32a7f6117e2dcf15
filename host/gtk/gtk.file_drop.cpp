// Files dragged from the file manager onto a window. WebKitGTK hands such a
// drag to the page as a URI list without the files, so the window takes the
// drop itself, before the web view: the dropped paths become readable by
// the page (read_dropped_file) and the page is told where they landed.

#include "core/event_routing.hpp"
#include "gtk/gtk.host.hpp"

#include <gio/gio.h>

namespace tessaryn::gtk {

namespace {

struct DropContext {
  Host* host;
  std::string label;
};

EditorWindow* subscribed_window(const DropContext& context, std::string_view event) {
  EditorWindow* window = context.host->find_window(context.label);
  if (window == nullptr || !window->subscriptions.contains(event)) return nullptr;
  return window;
}

// The point in the page's own coordinates.
graphene_point_t point_in_page(EditorWindow& window, double x, double y) {
  graphene_point_t in_window = GRAPHENE_POINT_INIT(static_cast<float>(x), static_cast<float>(y));
  graphene_point_t in_view = in_window;
  if (!gtk_widget_compute_point(GTK_WIDGET(window.window), GTK_WIDGET(window.view), &in_window, &in_view)) {
    in_view = in_window;
  }
  const double zoom = webkit_web_view_get_zoom_level(window.view);
  return GRAPHENE_POINT_INIT(static_cast<float>(in_view.x / zoom), static_cast<float>(in_view.y / zoom));
}

// Where the files are held over the page, so that what lies there can show
// that it takes them.
GdkDragAction on_drag_over(GtkDropTarget*, double x, double y, gpointer data) {
  const auto& context = *static_cast<DropContext*>(data);
  if (EditorWindow* window = subscribed_window(context, kFileDragEvent)) {
    const graphene_point_t at = point_in_page(*window, x, y);
    context.host->emit(*window, kFileDragEvent, Json{{"over", true}, {"x", at.x}, {"y", at.y}});
  }
  return GDK_ACTION_COPY;
}

void tell_drag_ended(const DropContext& context) {
  if (EditorWindow* window = subscribed_window(context, kFileDragEvent)) {
    context.host->emit(*window, kFileDragEvent, Json{{"over", false}});
  }
}

void on_leave(GtkDropTarget*, gpointer data) { tell_drag_ended(*static_cast<DropContext*>(data)); }

Json dropped_files(Host& host, const GValue* value) {
  Json files = Json::array();
  GSList* list = gdk_file_list_get_files(static_cast<GdkFileList*>(g_value_get_boxed(value)));
  for (GSList* item = list; item != nullptr; item = item->next) {
    gchar* path = g_file_get_path(G_FILE(item->data));
    // Only files with a local path; remote locations have none to read.
    if (path == nullptr) continue;
    host.file_access().grants().allow_reading(path);
    gchar* name = g_path_get_basename(path);
    files.push_back(Json{{"path", path}, {"name", name}});
    g_free(name);
    g_free(path);
  }
  g_slist_free(list);
  return files;
}

gboolean on_drop(GtkDropTarget*, const GValue* value, double x, double y, gpointer data) {
  auto& context = *static_cast<DropContext*>(data);
  tell_drag_ended(context);
  EditorWindow* window = subscribed_window(context, kFilesDroppedEvent);
  if (window == nullptr || !G_VALUE_HOLDS(value, GDK_TYPE_FILE_LIST)) return FALSE;
  Json files = dropped_files(*context.host, value);
  if (files.empty()) return FALSE;
  const graphene_point_t at = point_in_page(*window, x, y);
  context.host->emit(*window, kFilesDroppedEvent, Json{{"x", at.x}, {"y", at.y}, {"files", std::move(files)}});
  return TRUE;
}

}  // namespace

void accept_file_drops(Host& host, EditorWindow& window) {
  GtkDropTarget* target = gtk_drop_target_new(GDK_TYPE_FILE_LIST, GDK_ACTION_COPY);
  // Ahead of the web view's own drop target, which would pass the page no files.
  gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(target), GTK_PHASE_CAPTURE);
  auto* context = new DropContext{&host, window.label};
  g_signal_connect(target, "enter", G_CALLBACK(on_drag_over), context);
  g_signal_connect(target, "motion", G_CALLBACK(on_drag_over), context);
  g_signal_connect(target, "leave", G_CALLBACK(on_leave), context);
  g_signal_connect_data(target, "drop", G_CALLBACK(on_drop), context,
                        [](gpointer data, GClosure*) { delete static_cast<DropContext*>(data); }, GConnectFlags(0));
  gtk_widget_add_controller(GTK_WIDGET(window.window), GTK_EVENT_CONTROLLER(target));
}

}  // namespace tessaryn::gtk
