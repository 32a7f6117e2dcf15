// The web view PDF capture: prints the calling window's web view with
// WebKit's own printing to a PDF file in a private temp folder, laid out by
// the rules of core/pdf_capture.hpp, then reads the file and deletes it.
// Captures run one after another, since each may add its own print style
// sheet to the page; each request gets exactly one answer, and nothing waits
// on the main loop.

#include "gtk/gtk.host.hpp"

#include "core/pdf_capture.hpp"

#include <glib/gstdio.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace tessaryn::gtk {

namespace {

using CaptureDone = std::function<void(Outcome)>;

struct CaptureRequest {
  std::string window_label;
  std::optional<CaptureRect> rect = std::nullopt;  // nullopt: the whole content
  int page_count = 1;                              // with a rectangle: pages of its size, from it downwards
  ByteEncoding encoding = ByteEncoding::List;
  CaptureDone done;
};

// One print in flight. It lives as long as WebKit's print operation, so a
// print that ends without WebKit's "finished" still answers. It keeps the web
// view alive meanwhile: the window may close during the print, and WebKit's
// print operation does not keep its web view itself.
struct PrintJob {
  WebKitWebView* view;
  WebKitUserContentManager* content;
  WebKitUserStyleSheet* style_sheet;  // nullptr: none
  std::string folder;
  std::string file;
  ByteEncoding encoding;
  std::optional<std::string> webkit_error;
  CaptureDone done;  // empty once answered

  void end(Outcome outcome) {
    if (!done) return;
    if (style_sheet) webkit_user_content_manager_remove_style_sheet(content, style_sheet);
    g_remove(file.c_str());
    g_rmdir(folder.c_str());
    std::exchange(done, nullptr)(std::move(outcome));
  }

  ~PrintJob() {
    end(Outcome::failure("PDF render channel closed: the print ended without an answer"));
    if (style_sheet) webkit_user_style_sheet_unref(style_sheet);
    g_object_unref(content);
    g_object_unref(view);
  }
};

std::optional<std::string> read_file(const std::string& path) {
  g_autofree gchar* contents = nullptr;
  gsize size = 0;
  if (!g_file_get_contents(path.c_str(), &contents, &size, nullptr)) return std::nullopt;
  return std::string(contents, size);
}

void on_print_failed(WebKitPrintOperation*, GError* error, gpointer data) {
  static_cast<PrintJob*>(data)->webkit_error = error->message ? error->message : "";
}

void on_print_finished(WebKitPrintOperation*, gpointer data) {
  auto& job = *static_cast<PrintJob*>(data);
  job.end(capture_outcome(job.webkit_error, read_file(job.file), job.encoding));
}

GtkPrintSettings* print_settings(const PrintLayout& layout, const std::string& file) {
  GtkPrintSettings* settings = gtk_print_settings_new();
  // GTK's "Print to File" printer, under the name GTK gives it in this locale.
  gtk_print_settings_set_printer(settings, g_dgettext("gtk40", "Print to File"));
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  g_autofree gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  gtk_print_settings_set_scale(settings, layout.scale_percent);
  if (!layout.pages.empty()) {
    std::vector<GtkPageRange> ranges;
    for (int page : layout.pages) ranges.push_back({page, page});
    gtk_print_settings_set_print_pages(settings, GTK_PRINT_PAGES_RANGES);
    gtk_print_settings_set_page_ranges(settings, ranges.data(), static_cast<int>(ranges.size()));
  }
  return settings;
}

GtkPageSetup* page_setup(const PrintLayout& layout) {
  GtkPageSetup* setup = gtk_page_setup_new();
  GtkPaperSize* paper = gtk_paper_size_new_custom("tessaryn-capture", "Capture", layout.paper_width,
                                                  layout.paper_height, GTK_UNIT_POINTS);
  gtk_page_setup_set_paper_size(setup, paper);
  gtk_paper_size_free(paper);
  gtk_page_setup_set_top_margin(setup, 0, GTK_UNIT_POINTS);
  gtk_page_setup_set_bottom_margin(setup, 0, GTK_UNIT_POINTS);
  gtk_page_setup_set_left_margin(setup, 0, GTK_UNIT_POINTS);
  gtk_page_setup_set_right_margin(setup, 0, GTK_UNIT_POINTS);
  return setup;
}

WebKitUserStyleSheet* add_style_sheet(WebKitUserContentManager* content, const std::string& text) {
  if (text.empty()) return nullptr;
  WebKitUserStyleSheet* sheet = webkit_user_style_sheet_new(text.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                            WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
  webkit_user_content_manager_add_style_sheet(content, sheet);
  return sheet;
}

void print(WebKitWebView* view, const PrintLayout& layout, ByteEncoding encoding, CaptureDone done) {
  g_autoptr(GError) error = nullptr;
  g_autofree gchar* folder = g_dir_make_tmp("tessaryn-capture-XXXXXX", &error);
  if (folder == nullptr) {
    return done(Outcome::failure(std::string("Couldn't prepare the PDF capture: ") + error->message));
  }

  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
  g_autofree gchar* file = g_build_filename(folder, "capture.pdf", nullptr);
  auto* job = new PrintJob{WEBKIT_WEB_VIEW(g_object_ref(view)), WEBKIT_USER_CONTENT_MANAGER(g_object_ref(content)),
                           add_style_sheet(content, layout.style_sheet), folder, file, encoding, std::nullopt,
                           std::move(done)};

  WebKitPrintOperation* operation = webkit_print_operation_new(view);
  g_object_set_data_full(G_OBJECT(operation), "tessaryn-print-job", job,
                         [](gpointer p) { delete static_cast<PrintJob*>(p); });
  g_autoptr(GtkPrintSettings) settings = print_settings(layout, job->file);
  g_autoptr(GtkPageSetup) setup = page_setup(layout);
  webkit_print_operation_set_print_settings(operation, settings);
  webkit_print_operation_set_page_setup(operation, setup);
  g_signal_connect(operation, "failed", G_CALLBACK(on_print_failed), job);
  g_signal_connect(operation, "finished", G_CALLBACK(on_print_finished), job);
  webkit_print_operation_print(operation);
  g_object_unref(operation);  // WebKit keeps it until the print has ended
}

class CaptureQueue : public std::enable_shared_from_this<CaptureQueue> {
 public:
  explicit CaptureQueue(Host& host) : host_(host) {}

  void request(CaptureRequest capture) {
    waiting_.push_back(std::move(capture));
    if (!busy_) start_next();
  }

 private:
  void start_next() {
    busy_ = !waiting_.empty();
    if (!busy_) return;
    CaptureRequest capture = std::move(waiting_.front());
    waiting_.pop_front();
    CaptureDone done = [self = shared_from_this(), reply = std::move(capture.done)](Outcome outcome) {
      reply(std::move(outcome));
      self->start_next();
    };
    EditorWindow* window = host_.find_window(capture.window_label);
    if (window == nullptr || window->closing) {
      return done(Outcome::failure("with_webview failed: the window is closed"));
    }
    GtkWidget* view = GTK_WIDGET(window->view);
    print(window->view,
          capture.rect ? rect_print_layout(*capture.rect, capture.page_count)
                       : whole_print_layout(gtk_widget_get_width(view), gtk_widget_get_height(view)),
          capture.encoding, std::move(done));
  }

  Host& host_;
  std::deque<CaptureRequest> waiting_;
  bool busy_ = false;
};

CaptureRect rect_of(const Json& params) {
  return {params["x"].get<double>(), params["y"].get<double>(), params["width"].get<double>(),
          params["height"].get<double>()};
}

int page_count_of(const Json& params) {
  const auto found = params.find("pageCount");
  return found == params.end() || found->is_null() ? 1 : found->get<int>();
}

Outcome write_requested_bytes(FileAccess& files, const CommandContext& context, const Json& params) {
  const std::string& path = params["path"].get_ref<const std::string&>();
  if (Outcome allowed = files.check_pdf_write(path); !allowed.ok) return allowed;
  const std::string& bytes = *context.bytes;
  return files.write_pdf_bytes(path, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

}  // namespace

void bind_capture_commands(Host& host, CommandDispatcher& dispatcher) {
  const auto captures = std::make_shared<CaptureQueue>(host);
  dispatcher.bind("render_webview_pdf", [captures](const CommandContext& context, const Json&, Reply reply) {
    captures->request({.window_label = context.window_label, .done = reply});
  });
  dispatcher.bind("render_webview_pdf_rect", [captures](const CommandContext& context, const Json& params,
                                                        Reply reply) {
    captures->request(
        {context.window_label, rect_of(params), page_count_of(params), requested_encoding(params), reply});
  });
  dispatcher.bind("write_pdf_bytes", [&host](const CommandContext& context, const Json& params, Reply reply) {
    reply(write_requested_bytes(host.file_access(), context, params));
  });
}

}  // namespace tessaryn::gtk
