#pragma once
// The functions the app's part in the web process gives the app's own top
// document, each in the script world that uses it.

#include <webkit/webkit-web-process-extension.h>

namespace tessaryn::web_process {

// tessarynTakeHeldDocument(ticket, resolve, reject), for the page's scripts.
void add_take_held_document(JSCContext* context, guint64 page_id);

// tessarynPostToHost(kind, bytes, resolve, reject), for the host's script.
void add_post_to_host(JSCContext* context, guint64 page_id);

// The page a function was given to, or null once it is gone.
WebKitWebPage* page_by_id(guint64 page_id);

}  // namespace tessaryn::web_process
