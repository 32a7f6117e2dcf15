// The account session in the desktop keyring (the Secret Service, through
// libsecret). Only a keyring that already has a default collection is used:
// the app never asks the producer to create a keyring, and answers that no
// keyring is reachable instead, so the page keeps the session in the store.

#include "gtk/gtk.host.hpp"

#include "core/account_secret.hpp"

#include <libsecret/secret.h>

#include <memory>

namespace tessaryn::gtk {

namespace {

enum class SessionStep { Read, Write, Delete };

struct SessionRequest {
  SessionStep step;
  std::string value;  // what a write keeps
  Reply reply;
};

using RequestPtr = std::unique_ptr<SessionRequest>;

RequestPtr take(gpointer data) { return RequestPtr(static_cast<SessionRequest*>(data)); }

// The schema has a single string attribute; it is built on the first call and reused by every
// later lookup, store and clear.
const SecretSchema* session_schema() {
  static const std::string name(account_secret::kSchemaName);
  static const std::string attribute(account_secret::kAttributeName);
  static SecretSchema* schema =
      secret_schema_new(name.c_str(), SECRET_SCHEMA_NONE, attribute.c_str(), SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
  return schema;
}

// The name is read back from the schema itself, so the lookup, store and clear calls all match
// items on the same attribute.
const char* attribute_name() { return session_schema()->attributes[0].name; }

const std::string& attribute_value() {
  static const std::string value(account_secret::kAttributeValue);
  return value;
}

// `error` is null when the service answered but had no default collection; the page is then told
// that no keyring is reachable, and the cause is only logged at debug level.
void answer_unavailable(const RequestPtr& request, const GError* error) {
  g_debug("account session: no keyring (%s)", error ? error->message : "no default collection");
  request->reply(keyring_unavailable());
}

// A null result with no error means nothing is stored, which is answered as an empty read rather
// than as an unreachable keyring.
void on_lookup(GObject*, GAsyncResult* result, gpointer data) {
  RequestPtr request = take(data);
  g_autoptr(GError) error = nullptr;
  gchar* found = secret_password_lookup_finish(result, &error);
  if (error) return answer_unavailable(request, error);
  std::optional<std::string> value;
  if (found) value.emplace(found);
  secret_password_free(found);
  request->reply(keyring_read(std::move(value)));
}

void on_store(GObject*, GAsyncResult* result, gpointer data) {
  RequestPtr request = take(data);
  g_autoptr(GError) error = nullptr;
  if (!secret_password_store_finish(result, &error)) return answer_unavailable(request, error);
  request->reply(keyring_kept());
}

// Removing a session that was never stored still answers kept, so a delete does not fail on an
// empty keyring.
void on_clear(GObject*, GAsyncResult* result, gpointer data) {
  RequestPtr request = take(data);
  g_autoptr(GError) error = nullptr;
  secret_password_clear_finish(result, &error);  // false without an error: there was nothing to remove
  if (error) return answer_unavailable(request, error);
  request->reply(keyring_kept());
}

// Ownership passes to the one libsecret call chosen here, and its callback takes it back with
// `take`, so each request is freed exactly once.
void run_step(RequestPtr request) {
  SessionRequest* raw = request.release();
  switch (raw->step) {
    case SessionStep::Read:
      secret_password_lookup(session_schema(), nullptr, on_lookup, raw, attribute_name(), attribute_value().c_str(),
                             nullptr);
      return;
    // The session is written into the default collection, the one on_default_collection has just
    // found to exist.
    case SessionStep::Write: {
      static const std::string label(account_secret::kLabel);
      secret_password_store(session_schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), raw->value.c_str(), nullptr,
                            on_store, raw, attribute_name(), attribute_value().c_str(), nullptr);
      return;
    }
    case SessionStep::Delete:
      secret_password_clear(session_schema(), nullptr, on_clear, raw, attribute_name(), attribute_value().c_str(),
                            nullptr);
      return;
  }
}

// This is the second stage. A missing default collection ends the request as unavailable instead
// of having the service create one.
void on_default_collection(GObject*, GAsyncResult* result, gpointer data) {
  RequestPtr request = take(data);
  g_autoptr(GError) error = nullptr;
  g_autoptr(SecretCollection) collection = secret_collection_for_alias_finish(result, &error);
  if (!collection) return answer_unavailable(request, error);
  run_step(std::move(request));
}

// This is the first stage. Once a service is reached, the default alias is looked up without
// loading its items (SECRET_COLLECTION_NONE).
void on_service(GObject*, GAsyncResult* result, gpointer data) {
  RequestPtr request = take(data);
  g_autoptr(GError) error = nullptr;
  g_autoptr(SecretService) service = secret_service_get_finish(result, &error);
  if (!service) return answer_unavailable(request, error);
  secret_collection_for_alias(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr,
                              on_default_collection, request.release());
}

// Every request runs the same chain, service then default collection then the step. Each stage
// takes the request back and releases it to the next, so it is freed if a stage ends early.
void start(SessionStep step, std::string value, Reply reply) {
  auto request = std::make_unique<SessionRequest>(SessionRequest{step, std::move(value), std::move(reply)});
  secret_service_get(SECRET_SERVICE_NONE, nullptr, on_service, request.release());
}

}  // namespace

void bind_keyring_commands(CommandDispatcher& dispatcher) {
  dispatcher.bind("account_session_read", [](const CommandContext&, const Json&, Reply reply) {
    start(SessionStep::Read, {}, std::move(reply));
  });
  dispatcher.bind("account_session_write", [](const CommandContext&, const Json& params, Reply reply) {
    const auto& value = params["value"].get_ref<const std::string&>();
    // A value the secret check refuses is answered as a failure before the keyring is contacted.
    if (auto refusal = check_account_secret(value)) return reply(Outcome::failure(*refusal));
    start(SessionStep::Write, value, std::move(reply));
  });
  dispatcher.bind("account_session_delete", [](const CommandContext&, const Json&, Reply reply) {
    start(SessionStep::Delete, {}, std::move(reply));
  });
}

}  // namespace tessaryn::gtk
