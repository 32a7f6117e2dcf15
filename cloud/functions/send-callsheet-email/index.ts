// Entry of the send-callsheet-email function on the platform's Deno runtime.
import { handleSendRequest, settingsFromEnv } from "./handler.ts";

const settings = settingsFromEnv((name) => Deno.env.get(name));

Deno.serve((request: Request) => handleSendRequest(request, settings));
