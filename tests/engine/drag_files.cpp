// A stand-in for the file manager in the end-to-end tests: one window whose
// whole area, pressed and dragged, offers the files named on the command
// line the way file managers do, as a GDK file list (and the text/uri-list
// GTK makes of it).
#include <gtk/gtk.h>

namespace {

GSList* files = nullptr;

GdkContentProvider* on_prepare(GtkDragSource*, double, double, gpointer) {
  GdkFileList* list = gdk_file_list_new_from_list(files);
  GdkContentProvider* provider = gdk_content_provider_new_typed(GDK_TYPE_FILE_LIST, list);
  g_boxed_free(GDK_TYPE_FILE_LIST, list);
  return provider;
}

void on_activate(GtkApplication* app, gpointer) {
  GtkWidget* window = gtk_application_window_new(app);
  gtk_window_set_title(GTK_WINDOW(window), "Drag files");
  gtk_window_set_default_size(GTK_WINDOW(window), 160, 120);
  GtkWidget* label = gtk_label_new("Drag me");
  GtkDragSource* source = gtk_drag_source_new();
  gtk_drag_source_set_actions(source, GDK_ACTION_COPY);
  g_signal_connect(source, "prepare", G_CALLBACK(on_prepare), nullptr);
  gtk_widget_add_controller(label, GTK_EVENT_CONTROLLER(source));
  gtk_window_set_child(GTK_WINDOW(window), label);
  gtk_window_present(GTK_WINDOW(window));
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) files = g_slist_append(files, g_file_new_for_path(argv[i]));
  GtkApplication* app = gtk_application_new(nullptr, G_APPLICATION_NON_UNIQUE);
  g_signal_connect(app, "activate", G_CALLBACK(on_activate), nullptr);
  const int status = g_application_run(G_APPLICATION(app), 1, argv);
  g_object_unref(app);
  g_slist_free_full(files, g_object_unref);
  return status;
}
